/*
 * Turns parameter options into the list of changes handed over with each block. resolve has to run
 * first: it looks up the parameters and stores their values in normalised form, so fill only
 * interpolates and needs no session. Positions count from the start of the file and fill keeps
 * nothing between calls, so a ramp follows the same line whatever the block size.
 */
#include "Automation.h"

#include <algorithm>

namespace qimhost {

bool Automation::resolve(const std::vector<ParameterOption>& options, const PluginSession& session,
                         std::string& error)
{
    entries_.clear();
    for (const auto& option : options) {
        const auto parameter = session.findParameter(option.parameter);
        if (!parameter) {
            error = "the effect has no parameter \"" + option.parameter + "\" (see qimhost info)";
            return false;
        }
        auto normalized = [&](double plain, double& value) {
            const auto converted = session.normalizedFromPlain(*parameter, plain);
            if (!converted) {
                error = "parameter \"" + option.parameter + "\" takes no value " + std::to_string(plain);
                return false;
            }
            value = std::clamp(*converted, 0.0, 1.0);
            return true;
        };
        Entry entry{*parameter, option.value, 0, option.kind == ParameterOption::Kind::kRamp};
        // A --norm value is already in `from` and was range-checked by the parser, so it skips the
        // conversion.
        if (option.kind != ParameterOption::Kind::kNormalized && !normalized(option.value, entry.from))
            return false;
        if (entry.ramp && !normalized(option.to, entry.to))
            return false;
        entries_.push_back(entry);
    }
    return true;
}

void Automation::fill(BlockChanges& changes, std::int64_t frame, std::int64_t frames, std::int64_t totalFrames) const
{
    changes.clear();
    // One less than the length, so the file's last frame lands exactly on `to`; the floor of 1
    // avoids dividing by zero for a one-frame file.
    const double span = static_cast<double>(std::max<std::int64_t>(1, totalFrames - 1));
    auto at = [&](const Entry& entry, std::int64_t position) {
        const double t = std::clamp(static_cast<double>(position) / span, 0.0, 1.0);
        return entry.from + (entry.to - entry.from) * t;
    };
    for (const auto& entry : entries_) {
        if (!entry.ramp) {
            if (frame == 0)
                changes.push_back({entry.parameter, entry.from, entry.from, 0, false});
            continue;
        }
        // For 512 frames at frame 1024, last is 1535 and the offset 511. An empty block counts as
        // one frame, which keeps the offset at 0.
        const std::int64_t last = frame + std::max<std::int64_t>(1, frames) - 1;
        changes.push_back({entry.parameter, at(entry, frame), at(entry, last), static_cast<std::int32_t>(last - frame),
                           true});
    }
}

} // namespace qimhost
