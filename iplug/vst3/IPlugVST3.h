#pragma once

#include <string>
#include <vector>

#include "IPlugBase.h"
#include "SingleComponentEffect.h"

#include "pluginterfaces/vst/ivstunits.h"

// The VST 3 wrapper: the plug-in as one VST 3 object (component, audio processor, edit controller and
// unit information). Hosts see a "Preset" program-change parameter, a "Bypass" parameter (effects only)
// and one parameter per plug-in parameter, whose ID is its index. The component's and the controller's
// state calls both exchange the plug-in's state block followed by a 4-byte little-endian bypass flag.
class IPlugVST3View;

class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::IUnitInfo,
                  public Steinberg::Vst::SingleComponentEffect
{
public:
  static constexpr Steinberg::Vst::ParamID kPresetParamId = 0x70727374;  // 'prst'
  static constexpr Steinberg::Vst::ParamID kBypassParamId = 0x62797073;  // 'byps'
  static constexpr Steinberg::Vst::ProgramListID kPresetListId = 0x70727374;  // 'prst'
  static constexpr int kAPI = 1;
  // Host blocks longer than this run in slices, so the scratch buffers stay small whatever the host asks.
  static constexpr int kMaxScratchFrames = 16384;

  IPlugVST3(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets,
            const char* effectName, const char* productName, const char* mfrName, int vendorVersion,
            int uniqueID, int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst,
            int plugScChans);
  ~IPlugVST3() override;

  // ---- IPlugBase: edits towards the host's component handler -----------------------------------------

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  // Asks the host's IComponentHandler3 for the parameter's context menu and pops it up at (x, y) in the
  // editor; false when the host offers none or no view is there to anchor it.
  bool PopupHostContextMenuForParam(int paramIdx, int x, int y) override;
  // Asks the host's frame of the newest view to resize it; nothing without a view or a frame.
  void ResizeGraphics(int width, int height) override;

  // ---- IPluginBase -----------------------------------------------------------------------------------

  // Adds the buses and host parameters and applies preset 0.
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;

  // ---- IEditController and IComponent ------------------------------------------------------------------

  // Restores the state as setState does.
  Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

  // Sets the parameter as the base does and shows the new value in the editor.
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  // The editor's view for the name "editor" when the plug-in has an editor; null for any other name.
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // Tells the plug-in (OnActivate) that the host switched processing on or off.
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;

  // ---- IAudioProcessor -------------------------------------------------------------------------------

  // Accepts main-bus arrangements whose channel counts form a legal channel configuration.
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                   Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  // The plug-in's tail at the current sample rate.
  Steinberg::uint32 PLUGIN_API getTailSamples() override;
  // Stores the sample rate and block size, sizes the scratch buffers and resets the plug-in.
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  // Applies the last point of each parameter queue, then runs the block (if any) under the instance lock.
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;

  // ---- IUnitInfo -------------------------------------------------------------------------------------

  Steinberg::int32 PLUGIN_API getUnitCount() override;
  Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  Steinberg::int32 PLUGIN_API getProgramListCount() override;
  Steinberg::tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex,
                                                   Steinberg::Vst::ProgramListInfo& info) override;
  Steinberg::tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                               Steinberg::Vst::String128 name) override;
  Steinberg::tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                               Steinberg::Vst::CString attributeId,
                                               Steinberg::Vst::String128 attributeValue) override;
  Steinberg::tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID listId,
                                                     Steinberg::int32 programIndex) override;
  Steinberg::tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID listId,
                                                    Steinberg::int32 programIndex, Steinberg::int16 midiPitch,
                                                    Steinberg::Vst::String128 name) override;
  Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override;
  Steinberg::tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID unitId) override;
  Steinberg::tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                             Steinberg::int32 busIndex, Steinberg::int32 channel,
                                             Steinberg::Vst::UnitID& unitId) override;
  Steinberg::tresult PLUGIN_API setUnitProgramData(Steinberg::int32 listOrUnitId, Steinberg::int32 programIndex,
                                                   Steinberg::IBStream* data) override;

  // ---- FUnknown --------------------------------------------------------------------------------------

  REFCOUNT_METHODS(Steinberg::Vst::SingleComponentEffect)
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID queriedIid, void** obj) override;

  // ---- The editor's view -----------------------------------------------------------------------------

  // A view tells the plug-in when it starts and ends; the newest living view anchors context menus.
  void OnViewCreated(IPlugVST3View* view) { mView = view; }
  void OnViewDestroyed(IPlugVST3View* view);

private:
  void AddBuses();
  void AddHostParameters();
  // The unit of a plug-in parameter: 0 (root) without a group, else the group's 1-based position.
  Steinberg::Vst::UnitID UnitForGroup(const char* group);
  // Takes the last point of each queue; called with the instance lock held.
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  // Writes silence and flags it when every supplied input is flagged silent and holds silence and the
  // plug-in (or the bypass copy) would give silence for it; false, and nothing written, otherwise.
  bool SkipSilentBlock(Steinberg::Vst::AudioBusBuffers& in, Steinberg::Vst::AudioBusBuffers& out,
                       Steinberg::int32 sampleSize, Steinberg::int32 nFrames);
  // Gives the controller's "Bypass" the bypass state the processor now has.
  void SyncBypassParameter();
  // Frees the scratch buffers after a failed set-up; processing then gives silence.
  void DropScratchBuffers();

  int mScChans;
  std::vector<std::string> mUnitGroups;  // distinct parameter groups, in order of first use
  // One entry per channel record: the host's 32-bit channel pointers for the current call (null: none),
  // for ProcessSingleBlock, which takes no channel counts.
  std::vector<float*> mHostIn32;
  std::vector<float*> mHostOut32;
  IPlugVST3View* mView = nullptr;  // not owned: the host owns the view, which holds a reference on us
};
