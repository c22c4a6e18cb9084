/*
 * Runs one effect instance outside a real host. create() picks a component, makes the effect
 * object and lays out the render context; initialize() must then succeed before the instance
 * counts as initialized, and render() fills in the audio slots for each call. Parameter and chunk
 * helpers wrap the object's C-style calls, while requests it posts wait in the controller until
 * deliverRequests() feeds them back.
 */
#include "Instance.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace aaxhost {

namespace {

// Serves both as the size of the text buffers and as the limit passed to the effect, so the two
// cannot drift apart.
constexpr std::int32_t kTextSize = 64;

} // namespace

// Storage is counted in units of 8 bytes: header plus data is rounded up, then one spare unit is
// added. A total of 20 bytes gives 27 / 8 + 1 = 4 units, or 32 bytes.
ChunkRecord::ChunkRecord(size_t size) : storage_((AAX_kChunkHeaderSize + size + 7) / 8 + 1, 0)
{
    get()->mSize = static_cast<std::int32_t>(size);
}

ChunkRecord::ChunkRecord(AAX_CTypeID id, const std::vector<std::uint8_t>& data) : ChunkRecord(data.size())
{
    get()->mChunkID = id;
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!data.empty())
        std::memcpy(get()->mData, data.data(), data.size());
}

std::vector<std::uint8_t> ChunkRecord::data()
{
    // mSize can be rewritten by the effect that fills the chunk, so a negative size is read as 0
    // and a large one is cut to what the storage holds.
    const auto size = static_cast<size_t>(std::max(get()->mSize, 0));
    const size_t capacity = storage_.size() * 8 - AAX_kChunkHeaderSize;
    return std::vector<std::uint8_t>(get()->mData, get()->mData + std::min(size, capacity));
}

std::unique_ptr<Instance> Instance::create(const EffectRecord& effect, size_t componentIndex, std::string& error)
{
    if (componentIndex >= effect.components.size()) {
        error = "the effect has no component " + std::to_string(componentIndex);
        return nullptr;
    }
    auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(
        effect.procedure(AAX_eProcPtrID_CreateEffectParameters));
    if (create == nullptr) {
        error = "the effect registers no effect-parameters procedure";
        return nullptr;
    }
    // Created before the effect object, so that later failures clean up through the destructor.
    std::unique_ptr<Instance> instance(new Instance);
    instance->component_ = effect.components[componentIndex];
    const ComponentRecord& component = *instance->component_;
    // The controller's formats come from the chosen component, so the instance is told the layout
    // it will render; a missing property gives 0.
    instance->controller_.inputFormat =
        static_cast<AAX_EStemFormat>(component.property(AAX_eProperty_InputStemFormat).value_or(0));
    instance->controller_.outputFormat =
        static_cast<AAX_EStemFormat>(component.property(AAX_eProperty_OutputStemFormat).value_or(0));
    if (component.renderProc == nullptr) {
        error = "the component registers no render procedure";
        return nullptr;
    }
    instance->effect_ = create();
    if (instance->effect_ == nullptr) {
        error = "the effect-parameters procedure gave no instance";
        return nullptr;
    }

    // The render context: the private-data blocks and node slots stay; audio slots are set per call.
    instance->context_.assign(static_cast<size_t>(std::max(component.contextFields(), 0)), nullptr);
    // All node fields share this one zeroed block.
    instance->nodeData_.assign(64, 0);
    for (const auto& node : component.nodes)
        instance->context_[static_cast<size_t>(node.field)] = instance->nodeData_.data();
    // Blocks are kept in the order of component.privateData, which initialize() relies on. A size
    // of 12 gives 19 / 8 + 1 = 3 elements; a size of 0 still gives one, so the slot is never null.
    for (const auto& [field, size] : component.privateData) {
        instance->privateData_.emplace_back((static_cast<size_t>(std::max(size, 0)) + 7) / 8 + 1, 0);
        instance->context_[static_cast<size_t>(field)] = instance->privateData_.back().data();
    }
    return instance;
}

Instance::~Instance()
{
    if (effect_ == nullptr)
        return;
    // Uninitialize() is paired with a successful Initialize(), whereas Release() is due as soon as
    // the object exists.
    if (initialized_)
        effect_->Uninitialize();
    effect_->Release();
}

AAX_Result Instance::initialize(AAX_CSampleRate sampleRate)
{
    // Set before Initialize(), during which the effect can already ask the controller for the
    // rate.
    controller_.sampleRate = sampleRate;
    size_t block = 0;
    // Walks the fields in the same order as create(), so `block` matches each field to its own
    // storage. A failed reset returns before Initialize() is reached.
    for (const auto& [field, size] : component_->privateData) {
        const AAX_Result reset =
            effect_->ResetFieldData(field, privateData_[block++].data(), static_cast<std::uint32_t>(std::max(size, 0)));
        if (reset != AAX_SUCCESS)
            return reset;
    }
    const AAX_Result result = effect_->Initialize(&controller_);
    initialized_ = result == AAX_SUCCESS;
    return result;
}

void Instance::render(float* const* in, float* const* out, std::int32_t frames)
{
    // The context holds a pointer to the frame count, so the count lives in a member rather than
    // in the parameter.
    frames_ = frames;
    for (const AAX_CFieldIndex field : component_->audioIn)
        context_[static_cast<size_t>(field)] = const_cast<float**>(in);
    for (const AAX_CFieldIndex field : component_->audioOut)
        context_[static_cast<size_t>(field)] = const_cast<float**>(out);
    for (const AAX_CFieldIndex field : component_->bufferLength)
        context_[static_cast<size_t>(field)] = &frames_;
    // The render procedure takes a begin and end pair of context pointers; this range holds
    // exactly one.
    void* contexts[] = {context_.data()};
    component_->renderProc(contexts, contexts + 1);
}

std::int32_t Instance::parameterCount() const
{
    std::int32_t count = 0;
    // The result is not looked at: if the call writes nothing, the count stays 0. The getters
    // below fall back to an empty text or 0.0 in the same way.
    effect_->GetNumberOfParameters(&count);
    return count;
}

std::string Instance::parameterID(std::int32_t index) const
{
    char id[kTextSize] = {};
    effect_->GetParameterIDFromIndex(index, id, kTextSize);
    return id;
}

std::string Instance::name(const std::string& id) const
{
    char text[kTextSize] = {};
    effect_->GetParameterName(id.c_str(), text, kTextSize);
    return text;
}

double Instance::normalized(const std::string& id) const
{
    double value = 0.0;
    effect_->GetParameterNormalizedValue(id.c_str(), &value);
    return value;
}

std::string Instance::text(const std::string& id, double normalized) const
{
    char text[kTextSize] = {};
    effect_->GetParameterStringFromValue(id.c_str(), normalized, text, kTextSize);
    return text;
}

std::optional<double> Instance::fromText(const std::string& id, const std::string& text) const
{
    double value = 0.0;
    if (effect_->GetParameterValueFromString(id.c_str(), text.c_str(), &value) != AAX_SUCCESS)
        return std::nullopt;
    return value;
}

// An ID must match exactly, a name in any letter case, so "gain" finds a parameter named "Gain".
// The lowest matching index wins.
std::optional<std::int32_t> Instance::findParameter(const std::string& idOrName) const
{
    auto lower = [](std::string s) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values other
        // than EOF.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (std::int32_t i = 0; i < parameterCount(); ++i) {
        const std::string id = parameterID(i);
        if (id == idOrName || lower(name(id)) == lower(idOrName))
            return i;
    }
    return std::nullopt;
}

AAX_Result Instance::update(const std::string& id, double normalized)
{
    return effect_->UpdateParameterNormalizedValue(id.c_str(), normalized);
}

void Instance::deliverRequests()
{
    // Taken by index: an update may post further requests.
    for (; delivered_ < controller_.requests.size(); ++delivered_) {
        // Copied, because a request posted during update() can reallocate the vector. Touch and
        // release requests are passed over but still counted in delivered_, so nothing is handled
        // twice by later calls.
        const HostController::Request request = controller_.requests[delivered_];
        if (request.kind == HostController::Request::kSetValue)
            update(request.id, request.value);
    }
}

AAX_Result Instance::saveChunk(std::vector<std::uint8_t>& data)
{
    // Only the chunk at index 0 is saved. `data` is replaced once every call has succeeded, so a
    // failure leaves it unchanged.
    AAX_CTypeID id = 0;
    if (const AAX_Result result = effect_->GetChunkIDFromIndex(0, &id); result != AAX_SUCCESS)
        return result;
    std::uint32_t size = 0;
    if (const AAX_Result result = effect_->GetChunkSize(id, &size); result != AAX_SUCCESS)
        return result;
    ChunkRecord record(size);
    if (const AAX_Result result = effect_->GetChunk(id, record.get()); result != AAX_SUCCESS)
        return result;
    data = record.data();
    return AAX_SUCCESS;
}

AAX_Result Instance::restoreChunk(const std::vector<std::uint8_t>& data)
{
    AAX_CTypeID id = 0;
    if (const AAX_Result result = effect_->GetChunkIDFromIndex(0, &id); result != AAX_SUCCESS)
        return result;
    // The saved bytes carry no header, so the ID is asked for again and a fresh header is built
    // around them.
    ChunkRecord record(id, data);
    const AAX_Result result = effect_->SetChunk(id, record.get());
    // Delivers pending value requests, including those posted during SetChunk(), even if it
    // failed; the result returned is still that of SetChunk().
    deliverRequests();
    return result;
}

} // namespace aaxhost
