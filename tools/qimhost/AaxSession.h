#pragma once
// The session on an AAX bundle: the registered effect's component for the layout, as one instance.

#include "PluginSession.h"

#include "aaxhost/AaxModule.h"
#include "aaxhost/HostCollection.h"
#include "aaxhost/Instance.h"

namespace qimhost {

class AaxSession final : public PluginSession {
public:
    /// Loads and registers the bundle, creates an instance of the component for the layout's channels and
    /// initialises it at the layout's rate; null and `error` (with `code`) on failure.
    static std::unique_ptr<AaxSession> open(const std::string& bundle, const Layout& layout, int& code,
                                            std::string& error);
    ~AaxSession() override;

    void printInfo() override;
    std::optional<int> findParameter(const std::string& nameOrID) const override;
    /// The host's reading of the value typed in as text; a discrete parameter without a number display
    /// ("Master Bypass") takes its step number.
    std::optional<double> normalizedFromPlain(int parameter, double plain) const override;
    /// AAX hosts render 32-bit samples.
    bool renders64Bit() const override { return false; }
    bool start(int blockSize, bool use64Bit, std::string& error) override;
    void stop() override { }
    /// Each change's last value as a host parameter update, then one render call.
    bool process(float* const* in, float* const* out, std::int32_t frames, const BlockChanges& changes) override;
    bool process(double* const* in, double* const* out, std::int32_t frames, const BlockChanges& changes) override;
    bool apply(const BlockChanges& changes) override;
    bool saveState(std::vector<std::uint8_t>& bytes) override;
    bool restoreState(const std::vector<std::uint8_t>& bytes) override;
    const char* stateName() const override { return "chunk"; }
    std::vector<ParameterValue> parameterValues() const override;

private:
    AaxSession() = default;

    // Released in reverse: the instance, then the description, then the module.
    std::unique_ptr<aaxhost::AaxModule> module_;
    aaxhost::HostCollection collection_;
    const aaxhost::EffectRecord* effect_ = nullptr;
    std::unique_ptr<aaxhost::Instance> instance_;
};

} // namespace qimhost
