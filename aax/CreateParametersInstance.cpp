#include "CreateParametersInstance.h"

#include "NewPluginInstance.h"

AAX_IEffectParameters* CreateParametersInstance()
{
    // No exception may cross into the host: an instance that cannot be made (memory ran out) is answered
    // as none.
    try {
        Qim* plug = NewPluginInstance();
        return static_cast<AAX_CIPlugParameters*>(plug);
    } catch (...) {
        return nullptr;
    }
}
