#pragma once
// Conversions between the host's UTF-8 texts and the 16-bit texts of the VST 3 interfaces.

#include "pluginterfaces/vst/vsttypes.h"

#include <cstddef>
#include <string>

namespace vst3host {

/// A zero-terminated 16-bit text of at most `capacity` characters as UTF-8.
std::string toUtf8(const Steinberg::Vst::TChar* text, std::size_t capacity = 128);
/// UTF-8 into a 16-bit field of `capacity` characters, cut to fit and always zero-terminated.
void toUtf16(const std::string& text, Steinberg::Vst::TChar* field, std::size_t capacity = 128);
/// A fixed 8-bit field (zero-terminated, or filling the field) as a string.
std::string fieldText(const char* field, std::size_t capacity);

} // namespace vst3host
