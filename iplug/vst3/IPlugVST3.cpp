// IPlugVST3: construction, buses, host parameters, edits, unit information and interfaces.
#include "IPlugVST3.h"

#include <cstdio>
#include <memory>
#include <new>

#include "IPlugParameter.h"
#include "IPlugVST3BypassParameter.h"
#include "IPlugVST3PresetParameter.h"
#include "String128.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The speaker arrangement hosts expect for a channel count: mono, stereo, else the first n speakers.
SpeakerArrangement ArrangementFor(int nChannels)
{
  if (nChannels == 1)
    return SpeakerArr::kMono;
  if (nChannels == 2)
    return SpeakerArr::kStereo;
  // Sets the lowest n bits, one per speaker: 6 channels give (1 << 6) - 1 = 63. Shifting a 64-bit
  // value by 64 would be undefined, so from there on, and for zero or fewer channels, the result
  // is kEmpty.
  return nChannels > 0 && nChannels < 64 ? (SpeakerArrangement{1} << nChannels) - 1 : SpeakerArr::kEmpty;
}

}  // namespace

IPlugVST3::IPlugVST3(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets,
                     const char* effectName, const char* productName, const char* mfrName, int vendorVersion,
                     int uniqueID, int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks,
                     bool plugIsInst, int plugScChans)
  : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID,
              mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst, kAPI),
    mScChans(plugScChans)
{
  // Which channels the host feeds is decided per process call; every record takes part.
  SetInputChannelConnections(0, NInChannels(), true);
  SetOutputChannelConnections(0, NOutChannels(), true);
  // One slot per channel record, null until a host channel is attached.
  mHostIn32.assign(static_cast<size_t>(NInChannels()), nullptr);
  mHostOut32.assign(static_cast<size_t>(NOutChannels()), nullptr);
}

IPlugVST3::~IPlugVST3() = default;

// ---- IPlugBase: edits towards the host ------------------------------------------------------------------

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  // A host expects performEdit between beginEdit and endEdit for the same ID, so this call and the
  // two below form one gesture. The index serves as the ID because AddHostParameters registers the
  // parameters that way.
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  endEdit(static_cast<ParamID>(paramIdx));
}

// ---- IEditController: values towards the editor ---------------------------------------------------------

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  const tresult result = SingleComponentEffect::setParamNormalized(id, value);
  // Plug-in parameters have the IDs 0 to NParams() - 1. The preset and bypass IDs lie far above
  // that range, so changing those two updates no editor control here.
  if (result == kResultOk && id < static_cast<ParamID>(NParams()))
    UpdateEditorParam(static_cast<int>(id));
  return result;
}

// ---- IPluginBase ----------------------------------------------------------------------------------------

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk)
    return result;
  // A host call is a module boundary: running out of memory, or any other failure, answers the host
  // instead of throwing.
  try
  {
    // The order matters: SyncBypassParameter needs the parameter that AddHostParameters registers,
    // and it comes last so that it reads the bypass state as it stands after the preset was
    // applied.
    AddBuses();
    AddHostParameters();
    ApplyPreset(0);
    SyncBypassParameter();
    return kResultOk;
  }
  catch (const std::bad_alloc&)
  {
    // The base class was already initialised, so it is shut down again before the failure is
    // reported.
    SingleComponentEffect::terminate();
    return kOutOfMemory;
  }
  catch (...)
  {
    SingleComponentEffect::terminate();
    return kInternalError;
  }
}

void IPlugVST3::AddBuses()
{
  // NInChannels() includes the side-chain channels: 4 inputs of which 2 are side-chain make a
  // stereo main bus and a stereo aux bus.
  const int nIn = NInChannels() - (mScChans > 0 ? mScChans : 0);
  if (nIn > 0)
    addAudioInput("Main Input", ArrangementFor(nIn));
  if (mScChans > 0)
    addAudioInput("Aux Input", ArrangementFor(mScChans), kAux);
  if (!IsInst())
  {
    addAudioOutput("Output", ArrangementFor(NOutChannels()));
    return;
  }
  // An instrument gets one stereo bus per pair of outputs and a mono bus for an odd one left over:
  // 5 outputs make buses of 2, 2 and 1 channels, named "Output 1" to "Output 3".
  for (int first = 0; first < NOutChannels(); first += 2)
  {
    char name[32];
    std::snprintf(name, sizeof(name), "Output %i", first / 2 + 1);
    addAudioOutput(name, ArrangementFor(NOutChannels() - first < 2 ? 1 : 2));
  }
}

void IPlugVST3::AddHostParameters()
{
  parameters.addParameter(std::make_unique<IPlugVST3PresetParameter>(*this, "Preset", kPresetParamId));
  if (!IsInst())
    parameters.addParameter(std::make_unique<IPlugVST3BypassParameter>("Bypass", kBypassParamId));
  // Starting from an empty list makes the unit numbers depend only on the order of the parameters
  // and their groups.
  mUnitGroups.clear();
  for (int i = 0; i < NParams(); ++i)
  {
    ParamRecord* record = GetParam(i);
    const UnitID unit = UnitForGroup(record->GetParamGroupForHost());
    parameters.addParameter(std::make_unique<IPlugParameter>(record, static_cast<ParamID>(i), unit));
  }
}

// Looks the group up by name and appends it when it is new, so parameters in the groups "A", "B",
// "A" get the units 1, 2 and 1. The list must only grow while parameters are being added: removing
// or reordering entries would make the unit IDs already given out point to other groups.
UnitID IPlugVST3::UnitForGroup(const char* group)
{
  if (group == nullptr || group[0] == '\0')
    return kRootUnitId;
  for (size_t i = 0; i < mUnitGroups.size(); ++i)
    if (mUnitGroups[i] == group)
      return static_cast<UnitID>(i + 1);
  mUnitGroups.emplace_back(group);
  return static_cast<UnitID>(mUnitGroups.size());
}

void IPlugVST3::SyncBypassParameter()
{
  // An instrument has no bypass parameter, so the lookup gives null and nothing happens. The value
  // is set on the parameter itself, not through performEdit, so the host does not take it for a
  // user's edit.
  if (Parameter* bypass = parameters.getParameter(kBypassParamId))
    bypass->setNormalized(IsBypassed() ? 1.0 : 0.0);
}

// ---- IUnitInfo ------------------------------------------------------------------------------------------

int32 PLUGIN_API IPlugVST3::getUnitCount()
{
  // The extra one is the root unit, which has no entry in mUnitGroups.
  return 1 + static_cast<int32>(mUnitGroups.size());
}

tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex < 0 || unitIndex >= getUnitCount())
    return kInvalidArgument;
  // A unit's index is also its ID: 0 is the root and unit k is entry k - 1 of mUnitGroups,
  // matching the numbers UnitForGroup gives out. Units are one level deep, each group directly
  // under the root.
  info.id = unitIndex;
  info.parentUnitId = unitIndex == 0 ? kNoParentUnitId : kRootUnitId;
  AsciiToString128(unitIndex == 0 ? "Root" : mUnitGroups[static_cast<size_t>(unitIndex - 1)].c_str(), info.name);
  info.programListId = kNoProgramListId;
  return kResultOk;
}

int32 PLUGIN_API IPlugVST3::getProgramListCount()
{
  // No unit names the preset list; hosts reach the presets through the "Preset" parameter.
  return 0;
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  // List 0 is described even though getProgramListCount() reports none, so a host that asks for it
  // directly still gets an answer.
  if (listIndex != 0)
    return kInvalidArgument;
  info.id = kPresetListId;
  AsciiToString128("Factory Presets", info.name);
  info.programCount = NPresets();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  // A null from GetPreset turns the index down before GetPresetName is called with it.
  if (name == nullptr || listId != kPresetListId || GetPreset(programIndex) == nullptr)
    return kInvalidArgument;
  AsciiToString128(GetPresetName(programIndex), name);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramInfo(ProgramListID, int32, Vst::CString, String128)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::hasProgramPitchNames(ProgramListID, int32)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kNotImplemented;
}

UnitID PLUGIN_API IPlugVST3::getSelectedUnit()
{
  // The selection stays at the root, as selectUnit accepts no other.
  return kRootUnitId;
}

tresult PLUGIN_API IPlugVST3::selectUnit(UnitID)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kNotImplemented;
}

tresult PLUGIN_API IPlugVST3::setUnitProgramData(int32, int32, IBStream*)
{
  return kNotImplemented;
}

// ---- FUnknown -------------------------------------------------------------------------------------------

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID queriedIid, void** obj)
{
  if (obj != nullptr && queriedIid != nullptr && FUnknownPrivate::iidEqual(queriedIid, IUnitInfo::iid))
  {
    // The reference belongs to the caller, who must release it. The cast is needed because
    // IUnitInfo is one of several base classes with its own address inside the object; storing
    // plain "this" through a void pointer would give the host the wrong one.
    addRef();
    *obj = static_cast<IUnitInfo*>(this);
    return kResultOk;
  }
  // Other interfaces, and null arguments, are left to the base class.
  return SingleComponentEffect::queryInterface(queriedIid, obj);
}
