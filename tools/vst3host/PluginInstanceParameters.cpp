// Parameter look-ups on a plug-in instance's edit controller.
#include "PluginInstance.h"

#include "Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

namespace {

// The four-iterator form also compares lengths, so "Gain" does not match "Gain 2". The casts
// matter because std::tolower is undefined for negative values, which UTF-8 bytes above 0x7F are
// where char is signed.
bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<ParameterInfo> PluginInstance::parameterInfo(int32 index) const
{
    ParameterInfo info{};
    if (!controller_ || controller_->getParameterInfo(index, info) != kResultOk)
        return std::nullopt;
    return info;
}

std::optional<ParameterInfo> PluginInstance::findParameter(const std::string& idOrTitle) const
{
    if (!controller_ || idOrTitle.empty())
        return std::nullopt;
    // A text of digits only is always taken as an ID, so a parameter titled "808" cannot be found
    // by its title.
    const bool byId = std::all_of(idOrTitle.begin(), idOrTitle.end(),
                                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    // IDs are 32-bit: longer digit strings name no parameter.
    const unsigned long long id = byId && idOrTitle.size() <= 10 ? std::strtoull(idOrTitle.c_str(), nullptr, 10) : ~0ull;
    for (int32 i = 0; i < controller_->getParameterCount(); ++i) {
        const auto info = parameterInfo(i);
        if (!info)
            continue;
        // The comparison is done in 64 bits: "0012" finds ID 12, while 9999999999 and the ~0
        // marker exceed each 32-bit ID and match nothing. Among equal titles the lowest index
        // wins.
        if (byId ? info->id == id : equalsIgnoringCase(toUtf8(info->title), idOrTitle))
            return info;
    }
    return std::nullopt;
}

std::string PluginInstance::valueText(ParamID id, ParamValue normalized) const
{
    String128 text{};
    if (!controller_ || controller_->getParamStringByValue(id, normalized, text) != kResultOk)
        return "";
    return toUtf8(text);
}

} // namespace vst3host
