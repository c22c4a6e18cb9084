#include "Automation.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace qimhost {

bool Automation::resolve(const std::vector<ParameterOption>& options, vst3host::PluginInstance& instance,
                         std::string& error)
{
    entries_.clear();
    for (const auto& option : options) {
        const auto info = instance.findParameter(option.parameter);
        if (!info) {
            error = "the effect has no parameter \"" + option.parameter + "\" (see qimhost info)";
            return false;
        }
        auto normalized = [&](double plain) {
            return std::clamp(instance.controller()->plainParamToNormalized(info->id, plain), 0.0, 1.0);
        };
        switch (option.kind) {
        case ParameterOption::Kind::kPlain:
            entries_.push_back({info->id, normalized(option.value), 0, false});
            break;
        case ParameterOption::Kind::kNormalized:
            entries_.push_back({info->id, option.value, 0, false});
            break;
        case ParameterOption::Kind::kRamp:
            entries_.push_back({info->id, normalized(option.value), normalized(option.to), true});
            break;
        }
    }
    return true;
}

void Automation::fill(vst3host::ParameterChanges& changes, IEditController* controller, std::int64_t frame,
                      std::int64_t frames, std::int64_t totalFrames) const
{
    const double span = static_cast<double>(std::max<std::int64_t>(1, totalFrames - 1));
    auto at = [&](const Entry& entry, std::int64_t position) {
        const double t = std::clamp(static_cast<double>(position) / span, 0.0, 1.0);
        return entry.from + (entry.to - entry.from) * t;
    };
    for (const auto& entry : entries_) {
        if (!entry.ramp) {
            if (frame == 0) {
                changes.add(entry.id, entry.from, 0);
                controller->setParamNormalized(entry.id, entry.from);
            }
            continue;
        }
        changes.add(entry.id, at(entry, frame), 0);
        const std::int64_t last = frame + std::max<std::int64_t>(1, frames) - 1;
        const ParamValue end = at(entry, last);
        changes.add(entry.id, end, static_cast<int32>(last - frame));
        controller->setParamNormalized(entry.id, end);
    }
}

} // namespace qimhost
