// A stand-in module for the module-handle test: the VST 3 module's own load and unload entry points, and
// one more export that tells which handle the framework now holds.
#include "ModuleHandle.h"

#include "pluginterfaces/base/fplatform.h"

extern "C" SMTG_EXPORT_SYMBOL void* ProbeModuleHandle()
{
    return GetPluginModuleHandle();
}
