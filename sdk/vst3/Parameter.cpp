#include "Parameter.h"

#include "String128.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Steinberg::Vst {

Parameter::Parameter(const ParameterInfo& parameterInfo)
    : info(parameterInfo)
{
    setNormalized(info.defaultNormalizedValue);
}

Parameter::Parameter(const char* title, ParamID id, const char* units, ParamValue defaultNormalized,
                     int32 stepCount, int32 flags, UnitID unitId)
{
    std::memset(&info, 0, sizeof(info));
    info.id = id;
    AsciiToString128(title, info.title);
    AsciiToString128(units, info.units);
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultNormalized;
    info.unitId = unitId;
    info.flags = flags;
    setNormalized(defaultNormalized);
}

ParamValue Parameter::getNormalized() const
{
    return valueNormalized;
}

bool Parameter::setNormalized(ParamValue normalized)
{
    if (std::isnan(normalized)) {
        return false;
    }
    valueNormalized = std::clamp(normalized, 0.0, 1.0);
    return true;
}

void Parameter::toString(ParamValue normalized, String128 string) const
{
    char text[64];
    if (info.stepCount > 0) {
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(toPlain(normalized)));
    } else {
        std::snprintf(text, sizeof(text), "%.4f", normalized);
    }
    AsciiToString128(text, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
    char text[128];
    String128ToAscii(string, text, sizeof(text));
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || std::isnan(value)) {
        return false;
    }
    normalized = std::clamp(info.stepCount > 0 ? toNormalized(value) : value, 0.0, 1.0);
    return true;
}

ParamValue Parameter::toPlain(ParamValue normalized) const
{
    if (info.stepCount <= 0) {
        return normalized;
    }
    // The discrete convention of the interfaces: index = min(stepCount, normalized * (stepCount + 1)).
    const double clamped = std::clamp(normalized, 0.0, 1.0);
    return std::min(static_cast<double>(info.stepCount), std::floor(clamped * (info.stepCount + 1)));
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
    if (info.stepCount <= 0) {
        return plain;
    }
    return std::clamp(plain / info.stepCount, 0.0, 1.0);
}

} // namespace Steinberg::Vst
