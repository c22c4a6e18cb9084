#pragma once
// One effect instance, created and driven through the sequence an AAX host uses.

#include "AAX_HostInterface.h"
#include "HostCollection.h"
#include "HostController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace aaxhost {

/// A chunk record (header and data) as hosts allocate it.
class ChunkRecord {
public:
    /// A record for `size` data bytes, its size field set to `size`.
    explicit ChunkRecord(size_t size = 0);
    /// A record holding these bytes under this identifier.
    ChunkRecord(AAX_CTypeID id, const std::vector<std::uint8_t>& data);
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(storage_.data()); }
    /// The data bytes as the size field gives them (none for a negative size).
    std::vector<std::uint8_t> data();

private:
    std::vector<std::uint64_t> storage_;
};

/// An instance of one component of a described effect. create(): procedure 0, the host's controller with
/// the component's stem formats. initialize(): the private-data fields reset, then effect initialisation.
/// The destructor uninitialises and releases the instance.
class Instance {
public:
    static std::unique_ptr<Instance> create(const EffectRecord& effect, size_t componentIndex, std::string& error);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    AAX_Result initialize(AAX_CSampleRate sampleRate);
    /// One render call with this instance's context; `in` and `out` hold channelsIn() and channelsOut()
    /// pointers (the same buffers for in-place processing).
    void render(float* const* in, float* const* out, std::int32_t frames);
    int channelsIn() const { return AAX_StemFormatChannelCount(controller_.inputFormat); }
    int channelsOut() const { return AAX_StemFormatChannelCount(controller_.outputFormat); }

    std::int32_t parameterCount() const;
    std::string parameterID(std::int32_t index) const;
    std::string name(const std::string& id) const;
    double normalized(const std::string& id) const;
    /// The parameter's text for a normalised value.
    std::string text(const std::string& id, double normalized) const;
    /// The normalised value of a text, or nothing.
    std::optional<double> fromText(const std::string& id, const std::string& text) const;
    /// A parameter by identifier or by name (any case), as its index; nothing when there is none.
    std::optional<std::int32_t> findParameter(const std::string& idOrName) const;
    AAX_Result update(const std::string& id, double normalized);
    /// Answers the set-value requests posted since the last call with updates, as hosts do.
    void deliverRequests();

    /// Chunk 0 into `data` (count, identifier, size, chunk).
    AAX_Result saveChunk(std::vector<std::uint8_t>& data);
    /// `data` as chunk 0, then the requests it posted answered.
    AAX_Result restoreChunk(const std::vector<std::uint8_t>& data);

    AAX_IEffectParameters* effect() const { return effect_; }
    HostController& controller() { return controller_; }
    const ComponentRecord& component() const { return *component_; }

private:
    Instance() = default;

    AAX_IEffectParameters* effect_ = nullptr;
    const ComponentRecord* component_ = nullptr;
    HostController controller_;
    std::vector<void*> context_;
    std::vector<std::vector<std::uint64_t>> privateData_;
    std::vector<std::uint64_t> nodeData_;
    std::int32_t frames_ = 0;
    size_t delivered_ = 0;
    bool initialized_ = false;
};

} // namespace aaxhost
