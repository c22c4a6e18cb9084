#pragma once
// One plug-in instance, created and driven through the sequence a host uses.

#include "ComponentHandler.h"
#include "HostApplication.h"
#include "ParameterChanges.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vst3host {

/// What start() sets up.
struct ProcessingSetup {
    Steinberg::int32 channels = 2;                            // main input and output bus: 1 mono, 2 stereo
    Steinberg::int32 sampleSize = Steinberg::Vst::kSample32;  // kSample32 or kSample64
    double sampleRate = 44100;
    Steinberg::int32 maxBlockSize = 1024;
    Steinberg::int32 processMode = Steinberg::Vst::kRealtime;
};

/// A created and initialised instance. create(): createInstance for IComponent, initialize with the
/// host context, the edit controller from the same object, the component handler, and the controller
/// synchronised from the component's state. start(): arrangement of the main input and output bus,
/// both activated, setupProcessing, setActive, setProcessing. Blocks carry the main buses only.
/// destroy() / the destructor undo it all in reverse.
class PluginInstance {
public:
    /// Creates the factory's first class of category "Audio Module Class"; null and `error` on failure.
    static std::unique_ptr<PluginInstance> create(Steinberg::IPluginFactory* factory, std::string& error);
    /// Creates the class with this ID.
    static std::unique_ptr<PluginInstance> create(Steinberg::IPluginFactory* factory, const Steinberg::TUID classId,
                                                  std::string& error);

    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    /// Arranges, sets up, activates and starts processing; answers the first result that is not ok
    /// and names the call in `error`.
    Steinberg::tresult start(const ProcessingSetup& setup, std::string& error);
    /// Stops processing and deactivates; start() may follow again.
    void stop();
    /// stop(), terminate and release the plug-in. The host objects stay, for checks of their counts.
    void destroy();

    /// One block of 32- or 64-bit audio on the main buses: `in` and `out` hold setup().channels
    /// pointers each (the same buffers for in-place processing). `changes` may be null.
    Steinberg::tresult process(float* const* in, float* const* out, Steinberg::int32 frames,
                               Steinberg::Vst::IParameterChanges* changes = nullptr);
    Steinberg::tresult process(double* const* in, double* const* out, Steinberg::int32 frames,
                               Steinberg::Vst::IParameterChanges* changes = nullptr);
    /// The silence flags the next blocks' input bus carries (bit c: channel c is silent); 0 by default.
    void setInputSilenceFlags(Steinberg::uint64 flags) { inputSilenceFlags_ = flags; }
    /// The silence flags the plug-in left on the output bus in the last block.
    Steinberg::uint64 outputSilenceFlags() const { return outputSilenceFlags_; }
    /// A process call without bus data and 0 frames: hands over parameter changes only.
    Steinberg::tresult flush(Steinberg::Vst::IParameterChanges* changes);

    /// IComponent::getState into `bytes`.
    Steinberg::tresult getComponentState(std::vector<std::uint8_t>& bytes);
    /// Restores as hosts do: IComponent::setState, then IEditController::setComponentState with the
    /// same bytes; answers the first result that is not ok.
    Steinberg::tresult setComponentState(const std::vector<std::uint8_t>& bytes);
    /// IEditController::getState / setState.
    Steinberg::tresult getControllerState(std::vector<std::uint8_t>& bytes);
    Steinberg::tresult setControllerState(const std::vector<std::uint8_t>& bytes);

    /// The controller's parameter information by index, or nothing.
    std::optional<Steinberg::Vst::ParameterInfo> parameterInfo(Steinberg::int32 index) const;
    /// A parameter by decimal ID or by title (case-insensitive), or nothing.
    std::optional<Steinberg::Vst::ParameterInfo> findParameter(const std::string& idOrTitle) const;
    /// The controller's text for a normalised value, or "" when it gives none.
    std::string valueText(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized) const;

    Steinberg::Vst::IComponent* component() const { return component_.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return processor_.get(); }
    Steinberg::Vst::IEditController* controller() const { return controller_.get(); }
    HostApplication& host() { return host_; }
    ComponentHandler& handler() { return handler_; }
    const ProcessingSetup& setup() const { return setup_; }

private:
    PluginInstance() = default;
    template <typename Sample>
    Steinberg::tresult processBlock(Sample* const* in, Sample* const* out, Steinberg::int32 frames,
                                    Steinberg::Vst::IParameterChanges* changes);

    HostApplication host_{"vst3host"};
    ComponentHandler handler_;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component_;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor_;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller_;
    ProcessingSetup setup_;
    Steinberg::Vst::ProcessContext context_{};
    ParameterChanges outputChanges_;
    Steinberg::uint64 inputSilenceFlags_ = 0;
    Steinberg::uint64 outputSilenceFlags_ = 0;
    bool initialized_ = false;
    bool active_ = false;
    bool processing_ = false;
};

} // namespace vst3host
