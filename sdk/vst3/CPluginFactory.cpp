/*
 * Offers a VST 3 host the classes registered with it: lists their records by index and creates
 * instances by class identifier. Registration appends to a growing table, which the info and
 * creation calls then read. The factory is reference counted and deletes itself at zero. A
 * module-wide pointer caches it without owning a reference; a PluginFactoryCache object holds the
 * lock on that pointer for as long as it lives, and the factory's destructor clears the pointer
 * through the same class.
 */
#include "CPluginFactory.h"

#include <cstdlib>
#include <cstring>

namespace Steinberg {

namespace {

constexpr int32 kTableGrowth = 10;

// The cache and its lock; a recursive lock, because the factory being built is registered through the cache
// while its builder still holds it.
std::recursive_mutex& cacheLock()
{
    // Built on first use, so it is ready even when a static initialiser elsewhere asks for it.
    static std::recursive_mutex lock;
    return lock;
}

// Not counted as a reference: the factory can reach zero while still cached, which addRefIfAlive
// and forget allow for.
CPluginFactory* cachedFactory = nullptr;

bool sameId(const void* a, const void* b)
{
    return std::memcmp(a, b, sizeof(TUID)) == 0;
}

} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
    // Has to come first: it waits for the cache lock, so an acquire running on another thread can
    // still read this object's count, finds 0 and is refused.
    PluginFactoryCache().forget(this);
    std::free(classes);
}

// Identifiers are not checked for duplicates; createInstance uses the first match. False means the
// table could not grow, and nothing was added.
bool CPluginFactory::registerClass(const PClassInfo2& info, const PClassInfoW& wideInfo, CreateFunc create,
                                   void* context)
{
    if (classCount == maxClassCount && !growTable()) {
        return false;
    }
    classes[classCount] = ClassEntry{info, wideInfo, create, context, false};
    ++classCount;
    return true;
}

bool CPluginFactory::growTable()
{
    // With room for 10 entries, the eleventh registration asks for 20. Growing may move the table,
    // so a pointer from entryAt must not be kept across it.
    const auto newSize = static_cast<std::size_t>(maxClassCount + kTableGrowth) * sizeof(ClassEntry);
    // The entries are plain records: moving them byte for byte keeps them.
    void* grown = classes == nullptr ? std::malloc(newSize) : std::realloc(static_cast<void*>(classes), newSize);
    // A failed realloc leaves the old block valid, and table and capacity are still unchanged
    // here, so earlier classes stay usable.
    if (grown == nullptr) {
        return false;
    }
    classes = static_cast<ClassEntry*>(grown);
    maxClassCount += kTableGrowth;
    return true;
}

bool CPluginFactory::addRefIfAlive()
{
    uint32 count = refCount.load(std::memory_order_relaxed);
    while (count != 0) {
        // A failed exchange reloads count, so a drop to 0 by another thread ends the loop instead
        // of reviving an object already being destroyed.
        if (refCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID queriedIid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queriedIid != nullptr &&
        (sameId(queriedIid, FUnknown::iid) || sameId(queriedIid, IPluginFactory::iid) ||
         sameId(queriedIid, IPluginFactory2::iid) || sameId(queriedIid, IPluginFactory3::iid))) {
        // The reference belongs to the caller. One pointer answers all four identifiers, because
        // each later factory interface derives from the one before.
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    return refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    // Acquire-release order makes what other threads did before their own release visible to the
    // thread that deletes.
    const uint32 left = refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info != nullptr) {
        *info = factoryInfo;
    }
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return classCount;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    return index >= 0 && index < classCount ? &classes[index] : nullptr;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    if (entry->isUnicode) {
        *info = PClassInfo{};
        return kResultFalse;
    }
    // The basic record is the leading part of the extended one.
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString queriedIid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    *obj = nullptr;
    if (cid == nullptr || queriedIid == nullptr) {
        return kNoInterface;
    }
    for (int32 i = 0; i < classCount; ++i) {
        const ClassEntry& entry = classes[i];
        if (!sameId(cid, entry.info.cid)) {
            continue;
        }
        FUnknown* instance = entry.create(entry.context);
        if (instance == nullptr) {
            return kNoInterface;
        }
        const tresult result = instance->queryInterface(queriedIid, obj);
        // The creation reference goes; a refused interface leaves none, which destroys the instance.
        instance->release();
        if (result != kResultOk) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    if (entry->isUnicode) {
        *info = PClassInfo2{};
        return kResultFalse;
    }
    *info = entry->info;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (entry == nullptr || info == nullptr) {
        return kInvalidArgument;
    }
    *info = entry->wideInfo;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/)
{
    return kNotImplemented;
}

PluginFactoryCache::PluginFactoryCache() : hold(cacheLock()) {}

PluginFactoryCache::~PluginFactoryCache() = default;

CPluginFactory* PluginFactoryCache::acquire() const
{
    // Counts the new reference under the lock, and the caller must release it. Null when nothing
    // is cached or the cached factory is already at zero.
    return cachedFactory != nullptr && cachedFactory->addRefIfAlive() ? cachedFactory : nullptr;
}

CPluginFactory* PluginFactoryCache::get() const
{
    // Borrowed: no reference is added, unlike acquire.
    return cachedFactory;
}

void PluginFactoryCache::set(CPluginFactory* factory) const
{
    cachedFactory = factory;
}

void PluginFactoryCache::forget(const CPluginFactory* dying) const
{
    // Another factory may have been cached while this one was dying; its pointer must survive.
    if (cachedFactory == dying) {
        cachedFactory = nullptr;
    }
}

} // namespace Steinberg
