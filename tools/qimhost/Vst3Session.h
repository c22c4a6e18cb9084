#pragma once
// The session on a VST 3 bundle: the factory's effect class as one component and controller.

#include "PluginSession.h"

#include "vst3host/PluginInstance.h"
#include "vst3host/Vst3Module.h"

namespace qimhost {

class Vst3Session final : public PluginSession {
public:
    /// Loads the bundle and creates its effect; null and `error` (with `code`) on failure.
    static std::unique_ptr<Vst3Session> open(const std::string& bundle, const Layout& layout, int& code,
                                             std::string& error);
    ~Vst3Session() override;

    void printInfo() override;
    std::optional<int> findParameter(const std::string& nameOrID) const override;
    std::optional<double> normalizedFromPlain(int parameter, double plain) const override;
    bool renders64Bit() const override { return true; }
    bool start(int blockSize, bool use64Bit, std::string& error) override;
    void stop() override;
    bool process(float* const* in, float* const* out, std::int32_t frames, const BlockChanges& changes) override;
    bool process(double* const* in, double* const* out, std::int32_t frames, const BlockChanges& changes) override;
    bool apply(const BlockChanges& changes) override;
    bool saveState(std::vector<std::uint8_t>& bytes) override;
    bool restoreState(const std::vector<std::uint8_t>& bytes) override;
    const char* stateName() const override { return "component state"; }
    std::vector<ParameterValue> parameterValues() const override;

private:
    Vst3Session() = default;
    /// The block's changes as the process call's queues; the controller is told the same values, as hosts
    /// keep it in line with the automation they send.
    void toQueues(const BlockChanges& changes);
    Steinberg::Vst::ParamID idOf(int parameter) const;

    // The instance goes before its module.
    std::unique_ptr<vst3host::Vst3Module> module_;
    std::unique_ptr<vst3host::PluginInstance> instance_;
    vst3host::ParameterChanges queues_;
    Layout layout_;
};

} // namespace qimhost
