// What the plug-in should output: the filter on its own, driven as the plug-in drives it.
#pragma once

#include "Noise.h"
#include "QimModule.h"

#include "MultiFilter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qimtest {

// One host block: the parameter points handed over with it (one point per parameter), then its frames.
struct Block {
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> changes;
    Steinberg::int32 frames;
};

// What the plug-in should do: the filter driven with the same plain values, block by block. The plug-in
// applies a block's changes at its start, in queue order, and leaves the filter alone while bypassed.
class Reference {
public:
    Reference(double sampleRate, Steinberg::Vst::IEditController* controller) : controller_(controller)
    {
        filter_.SetSampleRate(sampleRate);
    }

    void run(const Block& block, std::vector<std::vector<double>>& channels, size_t offset)
    {
        for (const auto& [id, normalized] : block.changes)
            apply(id, normalized);
        if (bypassed_)
            return;
        const bool stereo = channels.size() > 1;
        for (size_t i = offset; i < offset + static_cast<size_t>(block.frames); ++i) {
            double left = channels[0][i];
            double right = stereo ? channels[1][i] : 0.0;
            filter_.ProcessStereoSample(left, right);
            channels[0][i] = left;
            if (stereo)
                channels[1][i] = right;
        }
    }

private:
    void apply(Steinberg::Vst::ParamID id, double normalized)
    {
        const double plain = controller_->normalizedParamToPlain(id, normalized);
        if (id == kCutoffId)
            filter_.SetCutoff(plain);
        else if (id == kResonanceId)
            filter_.SetQ(plain / 100.0 * 4.5 + 0.5);
        else if (id == kTypeId)
            filter_.SetMode(normalized >= 0.5 ? kLowPass : kHighPass);
        else if (id == kBypassId)
            bypassed_ = normalized > 0.5;
    }

    Steinberg::Vst::IEditController* controller_;
    MultiFilter filter_;
    bool bypassed_ = false;
};

} // namespace qimtest
