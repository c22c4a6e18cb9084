// The module's side of its factory: what GetPluginFactory registers and how the class's instances are made.
#pragma once

#include "ClassInfo.h"

#include "pluginterfaces/base/funknown.h"

// Registers `info` in the cached factory with CreateComponentInstance; false when it was not added.
bool RegisterPluginClass(const ClassInfo& info);

// The class's creation function: a new plug-in instance as its audio processor, carrying its creation
// reference, or null when none could be made. `context` is unused.
Steinberg::FUnknown* CreateComponentInstance(void* context);
