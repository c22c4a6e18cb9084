/*
 * Wraps the host's description objects in the kit's own classes, so that a plug-in's description
 * calls pass through to the host. NewDescriptor wraps a host effect descriptor, and that wrapper
 * does the same for the components and property maps it creates; each wrapper keeps a reference to
 * its host object. When a wrapper is handed in again as an interface pointer, a dynamic_cast
 * recovers it and Host() gives the object the host knows. All wrappers belong to the one
 * collection, whichever object created them.
 */
#include "AAX_CCollection.h"

namespace {

// Made supplies the virtual destructor through which the collection deletes the object, while the
// plug-in sees only the interface.
class PropertyMap final : public AAX_IPropertyMap, public AAX_CCollection::Made {
public:
    explicit PropertyMap(AAX_IHostPropertyMap& host) : mHost(host) { }
    AAX_Result AddProperty(AAX_EProperty property, int32_t value) override
    {
        return mHost.AddProperty(property, value);
    }
    AAX_IHostPropertyMap& Host() { return mHost; }

private:
    AAX_IHostPropertyMap& mHost;
};

class ComponentDescriptor final : public AAX_IComponentDescriptor, public AAX_CCollection::Made {
public:
    explicit ComponentDescriptor(AAX_IHostComponentDescriptor& host) : mHost(host) { }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override { return mHost.AddAudioIn(field); }
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override { return mHost.AddAudioOut(field); }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override { return mHost.AddAudioBufferLength(field); }
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) override
    {
        return mHost.AddPrivateData(field, size);
    }
    AAX_Result AddNode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name, uint32_t mask) override
    {
        return mHost.AddNode(field, type, name, mask);
    }
    AAX_Result AddCodeList(const AAX_CTypeID* codes, int32_t count) override
    {
        return mHost.AddCodeList(codes, count);
    }
    AAX_Result AddStem(const char* name, AAX_EStemFormat format) override { return mHost.AddStem(name, format); }
    AAX_Result AddRenderProc(AAX_CRenderProc proc, AAX_IPropertyMap* properties) override
    {
        // Only maps made through this kit reach here; they carry the host's map.
        auto* map = dynamic_cast<PropertyMap*>(properties);
        // A null properties pointer is passed on as null and not refused, unlike a null component
        // in AddComponent.
        return mHost.AddRenderProc(proc, map != nullptr ? &map->Host() : nullptr);
    }
    AAX_IHostComponentDescriptor& Host() { return mHost; }

private:
    AAX_IHostComponentDescriptor& mHost;
};

class EffectDescriptor final : public AAX_IEffectDescriptor, public AAX_CCollection::Made {
public:
    EffectDescriptor(AAX_CCollection& owner, AAX_IHostEffectDescriptor& host) : mOwner(owner), mHost(host) { }

    AAX_IComponentDescriptor* NewComponentDescriptor() override
    {
        AAX_IHostComponentDescriptor* host = mHost.NewComponentDescriptor();
        // Ownership goes to the collection, so the caller gets a plain pointer that it must not
        // delete. When the host gives no object, no wrapper is made.
        return host != nullptr ? mOwner.Make<ComponentDescriptor>(*host) : nullptr;
    }
    AAX_IPropertyMap* NewPropertyMap() override
    {
        AAX_IHostPropertyMap* host = mHost.NewPropertyMap();
        return host != nullptr ? mOwner.Make<PropertyMap>(*host) : nullptr;
    }
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
    {
        // The host must get its own component and not the wrapper. A null pointer or an object of
        // another class fails the cast and returns the error without a host call.
        auto* made = dynamic_cast<ComponentDescriptor*>(component);
        return made != nullptr ? mHost.AddComponent(&made->Host()) : AAX_ERROR_NULL_OBJECT;
    }
    AAX_Result AddName(const char* name) override { return mHost.AddName(name); }
    AAX_Result AddCategory(uint32_t category) override { return mHost.AddCategory(category); }
    AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_EProcPtrID procID) override
    {
        return mHost.AddProcPtr(proc, procID);
    }
    AAX_IHostEffectDescriptor& Host() { return mHost; }

private:
    AAX_CCollection& mOwner;
    AAX_IHostEffectDescriptor& mHost;
};

} // namespace

AAX_CCollection::AAX_CCollection(AAX_IHostCollection& host) : mHost(host) { }

// Ends the wrappers made so far, so their pointers must not be used afterwards; the host's objects
// are only referenced and are not deleted here.
AAX_CCollection::~AAX_CCollection() = default;

AAX_IEffectDescriptor* AAX_CCollection::NewDescriptor()
{
    AAX_IHostEffectDescriptor* host = mHost.NewDescriptor();
    return host != nullptr ? Make<EffectDescriptor>(*this, *host) : nullptr;
}

AAX_Result AAX_CCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
    // The same unwrapping as in AddComponent: the identifier reaches the host only together with a
    // descriptor that NewDescriptor made.
    auto* made = dynamic_cast<EffectDescriptor*>(descriptor);
    return made != nullptr ? mHost.AddEffect(effectID, &made->Host()) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CCollection::AddPackageName(const char* name)
{
    return mHost.AddPackageName(name);
}

AAX_Result AAX_CCollection::SetManufacturerName(const char* name)
{
    return mHost.SetManufacturerName(name);
}

AAX_Result AAX_CCollection::SetPackageVersion(uint32_t version)
{
    return mHost.SetPackageVersion(version);
}

AAX_IPluginDefinition* AAX_CCollection::GetPluginDefinition()
{
    return mHost.GetPluginDefinition();
}
