/*
 * Connects the host's parameters, sample rate and audio to one stereo filter. The constructor
 * fills the parameter records from the table, then derives the tail length from their limits.
 * Reset and parameter changes reach the filter under the instance lock. Cutoff and resonance
 * changes only set targets, towards which the block call then glides.
 */
#include "Qim.h"

#include "FilterDecay.h"
#include "Parameters.h"
#include "PluginConfig.h"

namespace {

// A host stopping a track this far below the ring's peak cuts nothing audible.
constexpr double kTailDecayDb = 120.0;

// Q from the "Resonance" percentage: 0 % gives 0.5, 100 % gives 5.0.
double QFromResonance(double percent)
{
    // For example, 50 % gives 0.5 * 4.5 + 0.5 = 2.75, the Q the filter starts with.
    return percent / 100.0 * 4.5 + 0.5;
}

} // namespace

Qim::Qim(IPlugInstanceInfo instanceInfo)
    : QIM_WRAPPER_CLASS(instanceInfo, kParamCount, kChannelIO, kPresetCount, kEffectName, kProductName, kMakerName,
                        kVersion, kUniqueCode, kMakerCode, kLatency, kDoesMidi, kDoesStateChunks, kIsInstrument,
                        kSideChainChannels)
{
    for (const ParamDefinition& definition : kParamDefinitions) {
        ParamRecord* param = GetParam(definition.index);
        if (definition.isInteger)
            param->InitInt(definition.name, static_cast<int>(definition.defaultValue),
                           static_cast<int>(definition.minValue), static_cast<int>(definition.maxValue),
                           definition.label);
        else
            param->InitDouble(definition.name, definition.defaultValue, definition.minValue, definition.maxValue,
                              definition.step, definition.label, "", 1.0);
        param->SetShape(definition.shape);
    }
    BuildEditor();
    StoreDefaultPreset("Default", 1);
    // Needs the limits set in the loop above; until Reset, the filter's initial 44100 Hz applies.
    UpdateTailSize();
}

Qim::~Qim() = default;

void Qim::Reset()
{
    LockScope lock(GetInstanceLock());
    mFilter.SetSampleRate(GetSampleRate());
    // Follows the filter's update because the tail uses the rate the filter kept, which an
    // unusable new rate leaves unchanged.
    UpdateTailSize();
}

void Qim::UpdateTailSize()
{
    // The lowest cutoff and the highest Q ring longest.
    SetTailSize(DecaySamples(mFilter.SampleRate(), GetParam(kCutoff)->GetMin(),
                             QFromResonance(GetParam(kResonance)->GetMax()), kTailDecayDb));
}

void Qim::ApplyParamChange(int paramIdx)
{
    LockScope lock(GetInstanceLock());
    const ParamRecord* param = GetParam(paramIdx);
    if (param == nullptr)
        return;
    const double value = param->Value();
    switch (paramIdx) {
    case kCutoff:
        mFilter.SetCutoff(value);
        break;
    case kResonance:
        mFilter.SetQ(QFromResonance(value));
        break;
    // Unlike the two glides, this recomputes the coefficients at once and keeps the history.
    case kType:
        // The value lies in [0, 1], so truncation toward zero gives low-pass only at 1.
        mFilter.SetMode(value >= 1.0 ? kLowPass : kHighPass);
        break;
    default:
        break;
    }
}

void Qim::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
    if (nFrames < 1)
        return;
    mFilter.ProcessStereoBlock(inputs[0], inputs[1], outputs[0], outputs[1], nFrames);
}

bool Qim::CanSkipSilentBlock() const
{
    // False during a glide even with a zero history, since skipped frames would not step the
    // smoothers.
    return mFilter.IsAtRest();
}
