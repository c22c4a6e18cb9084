#include "Parameter.h"

#include "String128.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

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
    return valueNormalized.load(std::memory_order_relaxed);
}

bool Parameter::setNormalized(ParamValue normalized)
{
    if (std::isnan(normalized)) {
        return false;
    }
    valueNormalized.store(std::clamp(normalized, 0.0, 1.0), std::memory_order_relaxed);
    return true;
}

void Parameter::toString(ParamValue normalized, String128 string) const
{
    // Written with to_chars, so the text is the same whatever locale the host runs in.
    char text[64];
    const std::to_chars_result written =
        info.stepCount > 0 ? std::to_chars(text, text + sizeof(text) - 1, static_cast<int>(toPlain(normalized)))
                           : std::to_chars(text, text + sizeof(text) - 1, normalized, std::chars_format::fixed, 4);
    *(written.ec == std::errc{} ? written.ptr : text) = '\0';
    AsciiToString128(text, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
    char text[128];
    String128ToAscii(string, text, sizeof(text));
    // Read with from_chars, so the decimal point is '.' whatever the locale; leading blanks and a '+' are
    // allowed, as strtod allows them.
    const char* first = text;
    while (*first != '\0' && std::strchr(" \t\n\v\f\r", *first) != nullptr) {
        ++first;
    }
    if (*first == '+' && first[1] != '-') {
        ++first;
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(first, text + std::strlen(text), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond a double's range, as strtod takes it: a zero for a large negative exponent, else an
        // infinity. In 127 characters only the exponent can reach that far.
        const char* exponent = std::find_if(first, read.ptr, [](char c) { return c == 'e' || c == 'E'; });
        const double magnitude = exponent != read.ptr && exponent[1] == '-' ? 0.0 : HUGE_VAL;
        value = *first == '-' ? -magnitude : magnitude;
    } else if (read.ec != std::errc{}) {
        return false;
    }
    if (std::isnan(value)) {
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
