#pragma once

// What a host entry hands to a new plug-in instance; the supported hosts need nothing here.
struct IPlugInstanceInfo { };
