/*
 * Plays the host while a module describes itself, storing what it declares in plain vectors that
 * can be inspected later. The collection makes and owns the effect, component and property-map
 * records; the links between them are plain pointers, valid only while the collection lives. The
 * record methods pass through the collection's enter(), which logs the call and decides whether it
 * is refused, before they store anything.
 */
#include "HostCollection.h"

#include <algorithm>

namespace aaxhost {

namespace {

std::string text(const char* s)
{
    return s != nullptr ? s : "";
}

} // namespace

// Logs the name before looking for a failure, so a refused call still shows up in calls(). An
// empty optional means carry on; callers test for presence, not for the value, so after
// fail("AddName", -1) AddName answers -1 and leaves `names` as it was.
std::optional<AAX_Result> HostCollection::enter(const char* call)
{
    calls_.emplace_back(call);
    const auto failure = failures_.find(call);
    if (failure == failures_.end())
        return std::nullopt;
    return failure->second;
}

// Each record is allocated separately, so the pointers handed out stay valid when the vector
// grows. The owner must be set before the record is handed out, because its methods call
// owner->enter() without a check.
ComponentRecord* HostCollection::makeComponent()
{
    components_.push_back(std::make_unique<ComponentRecord>());
    components_.back()->owner = this;
    return components_.back().get();
}

PropertyMapRecord* HostCollection::makePropertyMap()
{
    propertyMaps_.push_back(std::make_unique<PropertyMapRecord>());
    propertyMaps_.back()->owner = this;
    return propertyMaps_.back().get();
}

const EffectRecord* HostCollection::effect(const std::string& id) const
{
    // With duplicate identifiers the first one added wins.
    for (const auto& [known, record] : effects)
        if (known == id)
            return record;
    return nullptr;
}

AAX_IHostEffectDescriptor* HostCollection::NewDescriptor()
{
    if (enter("NewDescriptor"))
        return nullptr;
    descriptors_.push_back(std::make_unique<EffectRecord>());
    descriptors_.back()->owner = this;
    return descriptors_.back().get();
}

AAX_Result HostCollection::AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor)
{
    if (const auto failed = enter("AddEffect"))
        return *failed;
    // The downcast requires a descriptor that came from NewDescriptor(). The collection stores the
    // pointer as it is, so fields added to the descriptor after this call are visible through
    // `effects` too.
    effects.emplace_back(text(effectID), static_cast<const EffectRecord*>(descriptor));
    return AAX_SUCCESS;
}

AAX_Result HostCollection::AddPackageName(const char* name)
{
    if (const auto failed = enter("AddPackageName"))
        return *failed;
    packageNames.push_back(text(name));
    return AAX_SUCCESS;
}

AAX_Result HostCollection::SetManufacturerName(const char* name)
{
    if (const auto failed = enter("SetManufacturerName"))
        return *failed;
    manufacturerNames.push_back(text(name));
    return AAX_SUCCESS;
}

AAX_Result HostCollection::SetPackageVersion(uint32_t version)
{
    if (const auto failed = enter("SetPackageVersion"))
        return *failed;
    packageVersions.push_back(version);
    return AAX_SUCCESS;
}

AAX_IPluginDefinition* HostCollection::GetPluginDefinition()
{
    if (enter("GetPluginDefinition"))
        return nullptr;
    // The collection is its own definition, so package and manufacturer details land in the same
    // object as the effects.
    return this;
}

AAX_CProcPtr EffectRecord::procedure(AAX_EProcPtrID id) const
{
    // An ID registered twice answers with its first procedure; the later one stays visible in
    // `procedures`.
    for (const auto& [known, proc] : procedures)
        if (known == id)
            return proc;
    return nullptr;
}

AAX_IHostComponentDescriptor* EffectRecord::NewComponentDescriptor()
{
    // Any configured failure turns into null here, as a method that returns an object has no way
    // to pass on the result code.
    return owner->enter("NewComponentDescriptor") ? nullptr : owner->makeComponent();
}

AAX_IHostPropertyMap* EffectRecord::NewPropertyMap()
{
    return owner->enter("NewPropertyMap") ? nullptr : owner->makePropertyMap();
}

AAX_Result EffectRecord::AddComponent(AAX_IHostComponentDescriptor* component)
{
    // The refusal is checked before the null test, so a configured result takes precedence over
    // AAX_ERROR_NULL_OBJECT and the call is logged in both cases.
    if (const auto failed = owner->enter("AddComponent"))
        return *failed;
    if (component == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    components.push_back(static_cast<const ComponentRecord*>(component));
    return AAX_SUCCESS;
}

AAX_Result EffectRecord::AddName(const char* name)
{
    if (const auto failed = owner->enter("AddName"))
        return *failed;
    names.push_back(text(name));
    return AAX_SUCCESS;
}

AAX_Result EffectRecord::AddCategory(uint32_t category)
{
    if (const auto failed = owner->enter("AddCategory"))
        return *failed;
    categories.push_back(category);
    return AAX_SUCCESS;
}

AAX_Result EffectRecord::AddProcPtr(AAX_CProcPtr proc, AAX_EProcPtrID procID)
{
    if (const auto failed = owner->enter("AddProcPtr"))
        return *failed;
    procedures.emplace_back(procID, proc);
    return AAX_SUCCESS;
}

int32_t ComponentRecord::contextFields() const
{
    // Starting at -1 makes a component without fields give 0. Audio input in field 0, output in 1,
    // buffer length in 2 and private data in 5 give 6: the unused fields 3 and 4 still count,
    // because a context is indexed by field number.
    AAX_CFieldIndex last = -1;
    for (const auto* fields : {&audioIn, &audioOut, &bufferLength})
        for (const AAX_CFieldIndex field : *fields)
            last = std::max(last, field);
    for (const auto& [field, size] : privateData)
        last = std::max(last, field);
    for (const auto& node : nodes)
        last = std::max(last, node.field);
    return last + 1;
}

std::optional<int32_t> ComponentRecord::property(AAX_EProperty id) const
{
    // The map is optional: without one, each property reads as not added.
    return properties != nullptr ? properties->find(id) : std::nullopt;
}

AAX_Result ComponentRecord::AddAudioIn(AAX_CFieldIndex field)
{
    if (const auto failed = owner->enter("AddAudioIn"))
        return *failed;
    audioIn.push_back(field);
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddAudioOut(AAX_CFieldIndex field)
{
    if (const auto failed = owner->enter("AddAudioOut"))
        return *failed;
    audioOut.push_back(field);
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddAudioBufferLength(AAX_CFieldIndex field)
{
    if (const auto failed = owner->enter("AddAudioBufferLength"))
        return *failed;
    bufferLength.push_back(field);
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddPrivateData(AAX_CFieldIndex field, int32_t size)
{
    if (const auto failed = owner->enter("AddPrivateData"))
        return *failed;
    privateData.emplace_back(field, size);
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddNode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name, uint32_t mask)
{
    if (const auto failed = owner->enter("AddNode"))
        return *failed;
    nodes.push_back({field, type, text(name), mask});
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddCodeList(const AAX_CTypeID* list, int32_t count)
{
    if (const auto failed = owner->enter("AddCodeList"))
        return *failed;
    // Successive lists are appended to one another. A null list or a count of zero or less adds
    // nothing and still succeeds.
    if (list != nullptr)
        codes.insert(codes.end(), list, list + std::max(count, 0));
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddStem(const char* name, AAX_EStemFormat format)
{
    if (const auto failed = owner->enter("AddStem"))
        return *failed;
    stems.emplace_back(text(name), format);
    return AAX_SUCCESS;
}

AAX_Result ComponentRecord::AddRenderProc(AAX_CRenderProc proc, AAX_IHostPropertyMap* map)
{
    if (const auto failed = owner->enter("AddRenderProc"))
        return *failed;
    // Unlike the calls that append, a second AddRenderProc replaces both the procedure and the
    // map. Properties added to the map afterwards are still seen, since only its address is kept.
    renderProc = proc;
    properties = static_cast<const PropertyMapRecord*>(map);
    return AAX_SUCCESS;
}

std::optional<int32_t> PropertyMapRecord::find(AAX_EProperty property) const
{
    // If a property was added twice, the first value is the one found, although both remain in the
    // list.
    for (const auto& [known, value] : properties)
        if (known == property)
            return value;
    return std::nullopt;
}

AAX_Result PropertyMapRecord::AddProperty(AAX_EProperty property, int32_t value)
{
    if (const auto failed = owner->enter("AddProperty"))
        return *failed;
    properties.emplace_back(property, value);
    return AAX_SUCCESS;
}

} // namespace aaxhost
