// The parameter IDs VST 3 hosts see on Qim.vst3.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace qimtest {

// The wrapper's own parameters: 'prst' and 'byps'; the plug-in's are their indices.
inline constexpr Steinberg::Vst::ParamID kPresetId = 0x70727374;
inline constexpr Steinberg::Vst::ParamID kBypassId = 0x62797073;
inline constexpr Steinberg::Vst::ParamID kCutoffId = 0;
inline constexpr Steinberg::Vst::ParamID kResonanceId = 1;
inline constexpr Steinberg::Vst::ParamID kTypeId = 2;

} // namespace qimtest
