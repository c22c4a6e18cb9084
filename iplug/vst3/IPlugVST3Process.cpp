// IPlugVST3: bus arrangements, activation, processing set-up and the process call.
#include "IPlugVST3.h"
#include "IPlugVST3BypassParameter.h"
#include "IPlugVST3PresetParameter.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "pluginterfaces/vst/ivstparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Points the per-channel array at the host's channels of one bus; channels the host lacks stay null.
template <typename Sample>
void TakeHostChannels(std::vector<Sample*>& channels, Sample* const* hostChannels, int32 nHost)
{
  for (size_t c = 0; c < channels.size(); ++c)
    channels[c] = hostChannels != nullptr && static_cast<int32>(c) < nHost ? hostChannels[c] : nullptr;
}

// Whether a symbolic sample size is one the plug-in processes: 32- or 64-bit.
bool IsKnownSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64;
}

// Zero-fills every channel the host gives in an output bus.
void ClearHostOutputs(AudioBusBuffers& bus, int32 sampleSize, int32 nFrames)
{
  const auto frames = static_cast<size_t>(nFrames);
  for (int32 c = 0; c < bus.numChannels; ++c)
  {
    if (sampleSize == kSample32 && bus.channelBuffers32 != nullptr && bus.channelBuffers32[c] != nullptr)
      std::memset(bus.channelBuffers32[c], 0, frames * sizeof(float));
    else if (sampleSize == kSample64 && bus.channelBuffers64 != nullptr && bus.channelBuffers64[c] != nullptr)
      std::memset(bus.channelBuffers64[c], 0, frames * sizeof(double));
  }
}

// Whether every sample is +0.0, the silence a host's flag promises.
template <typename Sample>
bool HoldsSilence(const Sample* samples, int32 nFrames)
{
  using Bits = std::conditional_t<sizeof(Sample) == 4, uint32_t, uint64_t>;
  Bits any = 0;
  for (int32 i = 0; i < nFrames; ++i)
    any |= std::bit_cast<Bits>(samples[i]);
  return any == 0;
}

// Whether the first nChannels channels of a bus the host supplies are flagged silent and hold silence;
// channels the host does not supply read silence anyway.
template <typename Sample>
bool InputIsSilent(const AudioBusBuffers& bus, Sample* const* buffers, int32 nChannels, int32 nFrames)
{
  if (buffers == nullptr)
    return true;
  for (int32 c = 0; c < nChannels && c < bus.numChannels; ++c)
  {
    if (buffers[c] == nullptr)
      continue;
    // The flag is checked first; the samples are checked too, so that a host whose flag is wrong still
    // gets exactly the plug-in's output.
    if (c >= 64 || (bus.silenceFlags & (uint64{1} << c)) == 0 || !HoldsSilence(buffers[c], nFrames))
      return false;
  }
  return true;
}

// Zero-fills the first nChannels channels the host gives in an output bus and flags them silent.
template <typename Sample>
void WriteSilence(AudioBusBuffers& bus, Sample* const* buffers, int32 nChannels, int32 nFrames)
{
  if (buffers == nullptr)
    return;
  for (int32 c = 0; c < nChannels && c < bus.numChannels; ++c)
  {
    if (buffers[c] == nullptr)
      continue;
    std::memset(buffers[c], 0, static_cast<size_t>(nFrames) * sizeof(Sample));
    if (c < 64)
      bus.silenceFlags |= uint64{1} << c;
  }
}

}  // namespace

bool IPlugVST3::SkipSilentBlock(AudioBusBuffers& in, AudioBusBuffers& out, int32 sampleSize, int32 nFrames)
{
  // Bypassed, silence is copied; processing, the plug-in must say that silence stays silence.
  if (!IsBypassed() && !CanSkipSilentBlock())
    return false;
  if (sampleSize == kSample32)
  {
    if (!InputIsSilent(in, in.channelBuffers32, NInChannels(), nFrames))
      return false;
    WriteSilence(out, out.channelBuffers32, NOutChannels(), nFrames);
  }
  else
  {
    if (!InputIsSilent(in, in.channelBuffers64, NInChannels(), nFrames))
      return false;
    WriteSilence(out, out.channelBuffers64, NOutChannels(), nFrames);
  }
  return true;
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
    return kInvalidArgument;
  if (numIns < 1 || numOuts < 1)
    return kResultFalse;
  if (!LegalIO(SpeakerArr::getChannelCount(inputs[0]), SpeakerArr::getChannelCount(outputs[0])))
    return kResultFalse;
  return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
  try
  {
    OnActivate(state != 0);
  }
  catch (...)
  {
    return kInternalError;
  }
  return SingleComponentEffect::setActive(state);
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return IsKnownSampleSize(symbolicSampleSize) ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return GetLatency() > 0 ? static_cast<uint32>(GetLatency()) : 0;
}

uint32 PLUGIN_API IPlugVST3::getTailSamples()
{
  return static_cast<uint32>(GetTailSize());
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (!IsKnownSampleSize(setup.symbolicSampleSize))
    return kResultFalse;
  if (!(setup.sampleRate > 0.0) || !std::isfinite(setup.sampleRate) || setup.maxSamplesPerBlock < 1)
    return kInvalidArgument;
  // A host call is a module boundary: running out of memory, or any other failure, answers the host
  // instead of throwing. Processing then runs on no scratch buffers and gives silence.
  try
  {
    {
      LockScope lock(GetInstanceLock());
      const int blockSize =
        setup.maxSamplesPerBlock < kMaxScratchFrames ? setup.maxSamplesPerBlock : kMaxScratchFrames;
      SetBlockSize(blockSize);
      SetSampleRate(setup.sampleRate);
      // The bypass state is left alone: hosts restore a saved state before they set up processing, and
      // again whenever the sample rate changes, and the host's "Bypass" must keep meaning what it shows.
    }
    Reset();
    return kResultOk;
  }
  catch (const std::bad_alloc&)
  {
    DropScratchBuffers();
    return kOutOfMemory;
  }
  catch (...)
  {
    DropScratchBuffers();
    return kInternalError;
  }
}

void IPlugVST3::DropScratchBuffers()
{
  LockScope lock(GetInstanceLock());
  SetBlockSize(0);
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  // The plug-in's hooks run here, and the host is on the other side: whatever they throw stays inside.
  try
  {
    LockScope lock(GetInstanceLock());
    ApplyParameterChanges(data.inputParameterChanges);

    // No frames: the host only hands over parameter changes.
    if (data.numSamples < 1)
      return kResultOk;
    if (!IsKnownSampleSize(data.symbolicSampleSize))
      return kInvalidArgument;
    AudioBusBuffers* in = data.numInputs > 0 ? data.inputs : nullptr;
    AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
    if (out == nullptr)
      return kResultOk;
    out->silenceFlags = 0;
    if (in == nullptr)
    {
      // Nothing to filter: the outputs are silent and the plug-in's state stays as it is.
      ClearHostOutputs(*out, data.symbolicSampleSize, data.numSamples);
      return kResultOk;
    }
    // Silence in, silence out, and nothing of the plug-in's changes: the block is written here.
    if (in->silenceFlags != 0 && SkipSilentBlock(*in, *out, data.symbolicSampleSize, data.numSamples))
      return kResultOk;
    if (data.symbolicSampleSize == kSample32)
    {
      TakeHostChannels(mHostIn32, in->channelBuffers32, in->numChannels);
      TakeHostChannels(mHostOut32, out->channelBuffers32, out->numChannels);
      ProcessSingleBlock(mHostIn32.data(), mHostOut32.data(), data.numSamples);
    }
    else
    {
      ProcessBuffers(in->channelBuffers64, in->numChannels, out->channelBuffers64, out->numChannels,
                     data.numSamples);
    }
    return kResultOk;
  }
  catch (...)
  {
    return kInternalError;
  }
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  if (changes == nullptr)
    return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (queue == nullptr)
      continue;
    // Only the block's last value counts; it takes effect from the block's start.
    const int32 nPoints = queue->getPointCount();
    int32 offset = 0;
    ParamValue value = 0.0;
    if (nPoints < 1 || queue->getPoint(nPoints - 1, offset, value) != kResultOk || std::isnan(value))
      continue;
    const ParamID id = queue->getParameterId();
    if (id == kBypassParamId && !IsInst())
    {
      SetBypassed(IPlugVST3BypassParameter::IsOn(value));
    }
    else if (id == kPresetParamId)
    {
      const int index = IPlugVST3PresetParameter::PresetIndex(value, NPresets());
      if (index >= 0)
        ApplyPreset(index);
    }
    else if (id < static_cast<ParamID>(NParams()))
    {
      const int paramIdx = static_cast<int>(id);
      GetParam(paramIdx)->SetNormalized(value);
      UpdateEditorParam(paramIdx);
      ApplyParamChange(paramIdx);
    }
  }
}
