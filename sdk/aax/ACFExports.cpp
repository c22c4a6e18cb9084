// The module's seven ACF exports. Each is a module boundary: an exception that escapes its body becomes
// ACF_E_UNEXPECTED.
#include "AAX_CCollection.h"
#include "AAX_HostInterface.h"
#include "CACFUnknown.h"

#if defined(_WIN32)
#define ACF_EXPORT // exported by the module's .def file
#else
#define ACF_EXPORT __attribute__((visibility("default")))
#endif

namespace {

int32_t RegisterPlugin(AAX_IHostCollection* host, AAX_IPluginDefinition** definition)
{
    if (host == nullptr || definition == nullptr)
        return ACF_E_POINTER;
    *definition = nullptr;
    // The collection, and everything made through it, lives until this call returns.
    AAX_CCollection collection(*host);
    const AAX_Result result = DescribeEffects(&collection);
    if (result != AAX_SUCCESS)
        return result;
    AAX_IPluginDefinition* described = collection.GetPluginDefinition();
    if (described == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *definition = described;
    return AAX_SUCCESS;
}

} // namespace

extern "C" {

ACF_EXPORT int32_t ACFRegisterPlugin(AAX_IHostCollection* host, AAX_IPluginDefinition** definition)
{
    try {
        return RegisterPlugin(host, definition);
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

// Effects register through ACFRegisterPlugin alone: there are no separate components.
ACF_EXPORT int32_t ACFRegisterComponent(AAX_IHostCollection*, uint32_t, void** definition)
{
    try {
        if (definition != nullptr)
            *definition = nullptr;
        return ACF_E_NOTIMPL;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

// Instances come from the registered procedures, not from class factories.
ACF_EXPORT int32_t ACFGetClassFactory(AAX_IHostCollection*, const void*, const void*, void** factory)
{
    try {
        if (factory != nullptr)
            *factory = nullptr;
        return ACF_E_NOTIMPL;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

// ACF_OK when no object of the module is alive any more, else ACF_FALSE.
ACF_EXPORT int32_t ACFCanUnloadNow(AAX_IHostCollection*)
{
    try {
        return CACFUnknown::LiveObjects() == 0 ? ACF_OK : ACF_FALSE;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

ACF_EXPORT int32_t ACFStartup(AAX_IHostCollection*)
{
    try {
        return ACF_OK;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

ACF_EXPORT int32_t ACFShutdown(AAX_IHostCollection*)
{
    try {
        return ACF_OK;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

ACF_EXPORT int32_t ACFGetSDKVersion(uint64_t* version)
{
    try {
        if (version == nullptr)
            return ACF_E_POINTER;
        *version = AAX_HOST_INTERFACE_VERSION;
        return ACF_OK;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

} // extern "C"
