// The effect's identity and shape, compiled into every deliverable with the same values.
#pragma once

#include <cstdint>

#include "FourCharCode.h"

// In the order in which the wrapper constructors take them.
inline constexpr int32_t kParamCount = 3;
inline constexpr char kChannelIO[] = "1-1 2-2"; // mono in/out, stereo in/out
inline constexpr int32_t kPresetCount = 1;
inline constexpr char kEffectName[] = "Qim";
inline constexpr char kProductName[] = "";
inline constexpr char kMakerName[] = "Harrowick";
inline constexpr int32_t kVersion = 0x00010001; // 1.0.1: major in bits 16-31, minor 8-15, patch 0-7
inline constexpr int32_t kUniqueCode = FourCharCode("xax8");
inline constexpr int32_t kMakerCode = FourCharCode("Hr0w");
inline constexpr int32_t kLatency = 0;
inline constexpr bool kDoesMidi = false;
inline constexpr bool kDoesStateChunks = false;
inline constexpr bool kIsInstrument = false;
inline constexpr int32_t kSideChainChannels = 0;

static_assert(kUniqueCode == 0x78617838);
static_assert(sizeof(kEffectName) <= 128 && sizeof(kProductName) <= 128 && sizeof(kMakerName) <= 128,
              "names must fit the plug-in base's 128-byte fields");
