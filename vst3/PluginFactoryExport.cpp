// GetPluginFactory: the host's way into the module. Builds, caches and hands out the factory with its one class.
#include "PluginFactoryExport.h"

#include "CPluginFactory.h"

#include <new>

using namespace Steinberg;

namespace {

// Once-only marks of the two records; read and set under the factory cache's lock.
bool factoryInfoFilled = false;
bool classInfoFilled = false;

} // namespace

bool RegisterPluginClass(const ClassInfo& info)
{
    const PluginFactoryCache cache;
    CPluginFactory* factory = cache.get();
    if (factory == nullptr) {
        return false;
    }
    WideClassInfo wideInfo;
    WidenClassInfo(wideInfo);
    return factory->registerClass(info, wideInfo, &CreateComponentInstance, nullptr);
}

namespace {

// The living factory with one more reference, or a new one with its class; null when memory runs out.
IPluginFactory* ShareOrBuildFactory()
{
    // Held throughout, so that first requests made at once on two threads build one factory.
    const PluginFactoryCache cache;
    if (CPluginFactory* living = cache.acquire()) {
        return living;
    }
    if (!factoryInfoFilled) {
        factoryInfoFilled = true;
        InitFactoryInfo();
    }
    auto* factory = new (std::nothrow) CPluginFactory(gFactoryInfo);
    if (factory == nullptr) {
        return nullptr;
    }
    cache.set(factory);
    if (!classInfoFilled) {
        classInfoFilled = true;
        InitClassInfo(kQimClassId);
    }
    // A factory without its class is still handed out: it answers with no classes.
    RegisterPluginClass(gClassInfo);
    return factory;
}

} // namespace

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    // No exception may reach the host; taking the cache's lock is what could throw here.
    try {
        return ShareOrBuildFactory();
    } catch (...) {
        return nullptr;
    }
}
