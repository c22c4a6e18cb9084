#pragma once
// The host's side of an AAX registration: records every call a module makes while it describes itself,
// and can refuse any chosen call.

#include "AAX_HostInterface.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace aaxhost {

struct PropertyMapRecord final : AAX_IHostPropertyMap {
    std::vector<std::pair<AAX_EProperty, int32_t>> properties;  // in the order added
    /// The value of a property, if it was added.
    std::optional<int32_t> find(AAX_EProperty property) const;

    AAX_Result AddProperty(AAX_EProperty property, int32_t value) override;
    class HostCollection* owner = nullptr;
};

struct NodeRecord {
    AAX_CFieldIndex field;
    AAX_ENodeType type;
    std::string name;
    uint32_t mask;
};

struct ComponentRecord final : AAX_IHostComponentDescriptor {
    std::vector<AAX_CFieldIndex> audioIn, audioOut, bufferLength;
    std::vector<std::pair<AAX_CFieldIndex, int32_t>> privateData;
    std::vector<NodeRecord> nodes;
    std::vector<AAX_CTypeID> codes;
    std::vector<std::pair<std::string, AAX_EStemFormat>> stems;
    AAX_CRenderProc renderProc = nullptr;
    const PropertyMapRecord* properties = nullptr;
    /// One more than the highest field declared: the length of a render context.
    int32_t contextFields() const;
    /// A property of the component's map, if any.
    std::optional<int32_t> property(AAX_EProperty id) const;

    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) override;
    AAX_Result AddNode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name, uint32_t mask) override;
    AAX_Result AddCodeList(const AAX_CTypeID* codes, int32_t count) override;
    AAX_Result AddStem(const char* name, AAX_EStemFormat format) override;
    AAX_Result AddRenderProc(AAX_CRenderProc proc, AAX_IHostPropertyMap* properties) override;
    class HostCollection* owner = nullptr;
};

struct EffectRecord final : AAX_IHostEffectDescriptor {
    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<std::pair<AAX_EProcPtrID, AAX_CProcPtr>> procedures;
    std::vector<const ComponentRecord*> components;  // as added
    /// The procedure registered under an ID, or null.
    AAX_CProcPtr procedure(AAX_EProcPtrID id) const;

    AAX_IHostComponentDescriptor* NewComponentDescriptor() override;
    AAX_IHostPropertyMap* NewPropertyMap() override;
    AAX_Result AddComponent(AAX_IHostComponentDescriptor* component) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_EProcPtrID procID) override;
    class HostCollection* owner = nullptr;
};

/// The collection a host hands to ACFRegisterPlugin, and the definition it gets back.
class HostCollection final : public AAX_IHostCollection, public AAX_IPluginDefinition {
public:
    HostCollection() = default;
    HostCollection(const HostCollection&) = delete;
    HostCollection& operator=(const HostCollection&) = delete;

    /// Makes every later call of this name answer `result` (calls that make an object answer null) and
    /// record nothing. Names are the interface's method names, e.g. "AddName", "NewPropertyMap".
    void fail(const std::string& call, AAX_Result result = -1) { failures_[call] = result; }
    /// Every call made, in order, by method name.
    const std::vector<std::string>& calls() const { return calls_; }

    std::vector<std::string> packageNames;
    std::vector<std::string> manufacturerNames;
    std::vector<uint32_t> packageVersions;
    std::vector<std::pair<std::string, const EffectRecord*>> effects;  // identifier, descriptor, as added
    /// Every descriptor made, added or not.
    const std::vector<std::unique_ptr<EffectRecord>>& descriptors() const { return descriptors_; }
    /// The effect added under an identifier, or null.
    const EffectRecord* effect(const std::string& id) const;

    AAX_IHostEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;
    AAX_IPluginDefinition* GetPluginDefinition() override;

    /// Records a call; the result it must answer when it is to fail.
    std::optional<AAX_Result> enter(const char* call);
    ComponentRecord* makeComponent();
    PropertyMapRecord* makePropertyMap();

private:
    std::map<std::string, AAX_Result> failures_;
    std::vector<std::string> calls_;
    std::vector<std::unique_ptr<EffectRecord>> descriptors_;
    std::vector<std::unique_ptr<ComponentRecord>> components_;
    std::vector<std::unique_ptr<PropertyMapRecord>> propertyMaps_;
};

} // namespace aaxhost
