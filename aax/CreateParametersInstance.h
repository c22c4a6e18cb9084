// The one place where the AAX entry meets the plug-in class.
#pragma once

#include "AAX_HostInterface.h"

// Procedure 0 of the effect: a new plug-in instance as its AAX_CIPlugParameters base, in the form hosts
// call it, carrying the host's reference; null when no instance can be made.
AAX_IEffectParameters* CreateParametersInstance();
