// The one place where the VST 3 entry meets the plug-in class.
#include "PluginFactoryExport.h"

#include "NewPluginInstance.h"
#include "Qim.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

Steinberg::FUnknown* CreateComponentInstance(void* /*context*/)
{
    // No exception may cross into the host: an instance that cannot be made is answered as none.
    try {
        Qim* plug = NewPluginInstance();
        return plug != nullptr ? static_cast<Steinberg::Vst::IAudioProcessor*>(plug) : nullptr;
    } catch (...) {
        return nullptr;
    }
}
