#pragma once
// A loaded module with one instance of its effect, in either plug-in format: what every qimhost command
// starts from. The commands are written once against this interface; each format answers it in its own
// host's terms.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qimhost {

/// What the instance is made for: the effect's channel count (1 mono, 2 stereo) and the sample rate.
struct Layout {
    int channels = 2;
    double sampleRate = 44100;
};

/// One parameter's value to hand over before a block: a fixed value (first == last) or the block's two
/// ramp points, the last at `lastOffset`. `parameter` is an index into the session's parameter list.
struct ParameterChange {
    int parameter;
    double first;
    double last;
    std::int32_t lastOffset;
    bool ramp;
};
using BlockChanges = std::vector<ParameterChange>;

/// A parameter as state show prints it.
struct ParameterValue {
    std::string title;
    std::string text;
    std::string units;
    double normalized;
};

class PluginSession {
public:
    virtual ~PluginSession() = default;

    /// Loads a bundle, an .aaxplugin one as AAX and any other as VST 3, and makes the instance for the
    /// layout. Null after reporting the failure on stderr; `code` is then the exit code.
    static std::unique_ptr<PluginSession> open(const std::string& bundle, const Layout& layout, int& code);

    /// Prints what a host of the format learns about the module and its effect.
    virtual void printInfo() = 0;

    /// A parameter by its name (any case) or identifier, as an index into the session's list.
    virtual std::optional<int> findParameter(const std::string& nameOrID) const = 0;
    /// The normalised value of a plain value of the parameter, or nothing when it takes no such value.
    virtual std::optional<double> normalizedFromPlain(int parameter, double plain) const = 0;

    /// Whether the format processes 64-bit samples.
    virtual bool renders64Bit() const = 0;
    /// Sets processing up for blocks of at most blockSize frames; false and `error` when refused.
    virtual bool start(int blockSize, bool use64Bit, std::string& error) = 0;
    virtual void stop() = 0;
    /// One block of `channels` pointers each (the layout's), after the block's parameter changes.
    virtual bool process(float* const* in, float* const* out, std::int32_t frames, const BlockChanges& changes) = 0;
    virtual bool process(double* const* in, double* const* out, std::int32_t frames, const BlockChanges& changes) = 0;
    /// Hands parameter changes over without audio.
    virtual bool apply(const BlockChanges& changes) = 0;

    /// The state a host keeps in its projects, and what it is called in the format.
    virtual bool saveState(std::vector<std::uint8_t>& bytes) = 0;
    virtual bool restoreState(const std::vector<std::uint8_t>& bytes) = 0;
    virtual const char* stateName() const = 0;
    /// Every parameter with its current value, as the host reads it.
    virtual std::vector<ParameterValue> parameterValues() const = 0;
};

/// Reads a whole file into `bytes`; false when it cannot be read.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes);
/// Writes `bytes` to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace qimhost
