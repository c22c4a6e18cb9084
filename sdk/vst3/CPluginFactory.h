// The module's plug-in factory: hands hosts the factory and class information and creates instances.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>
#include <mutex>

namespace Steinberg {

class CPluginFactory : public IPluginFactory3 {
public:
    // Creates an instance of a registered class; the result carries its creation reference (or is null).
    using CreateFunc = FUnknown* (*)(void* context);

    // Starts with one reference (the caller's), a copy of the factory information and no classes.
    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // Adds a class described by `info` and its 16-bit form `wideInfo`; false when the table cannot grow.
    bool registerClass(const PClassInfo2& info, const PClassInfoW& wideInfo, CreateFunc create, void* context);

    // Adds a reference unless the count has already reached 0 because the factory is being destroyed.
    bool addRefIfAlive();

    // FUnknown
    tresult PLUGIN_API queryInterface(const TUID queriedIid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    // IPluginFactory
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString queriedIid, void** obj) override;

    // IPluginFactory2
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;

    // IPluginFactory3
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
    struct ClassEntry {
        PClassInfo2 info;
        PClassInfoW wideInfo;
        CreateFunc create;
        void* context;
        bool isUnicode; // registered from 16-bit information only; never so in this kit
    };

    // The entry at `index`, or null when the index is outside the table.
    const ClassEntry* entryAt(int32 index) const;
    bool growTable();

    std::atomic<uint32> refCount{1};
    PFactoryInfo factoryInfo;
    ClassEntry* classes = nullptr;
    int32 classCount = 0;
    int32 maxClassCount = 0;
};

// Scoped, exclusive access to the module-wide cache of the living factory. The cache holds no reference of its
// own; the factory's destruction empties it. Lookup, building and destruction all go through this one lock, so
// first requests made at once build a single factory and a factory being destroyed is never handed out again.
class PluginFactoryCache {
public:
    PluginFactoryCache();
    ~PluginFactoryCache();
    PluginFactoryCache(const PluginFactoryCache&) = delete;
    PluginFactoryCache& operator=(const PluginFactoryCache&) = delete;

    // The cached factory with one more reference for the caller, or null when no factory lives.
    CPluginFactory* acquire() const;
    // The cached factory without a new reference, or null.
    CPluginFactory* get() const;
    // Caches a newly built factory.
    void set(CPluginFactory* factory) const;
    // Empties the cache if it holds `dying`.
    void forget(const CPluginFactory* dying) const;

private:
    std::unique_lock<std::recursive_mutex> hold;
};

} // namespace Steinberg
