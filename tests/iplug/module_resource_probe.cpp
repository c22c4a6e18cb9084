// A stand-in module for the resource lookup test: the VST 3 module's entry points and resources, and one
// more export that looks a resource up through the handle the framework holds, as the editor does.
#include "ModuleHandle.h"
#include "ModuleResource.h"

#include "pluginterfaces/base/fplatform.h"

#include <cstddef>

extern "C" SMTG_EXPORT_SYMBOL const void* ProbeFindResource(const char* type, int id, size_t* size)
{
    const ModuleResource resource = FindModuleResource(GetPluginModuleHandle(), type, id);
    *size = resource.size;
    return resource.data;
}
