// What the module tells AAX hosts about its one effect.
#pragma once

#include <cstdint>

#include "AAX_ICollection.h"

struct EffectDescription {
    const char* name;      // one name per "\n"-separated segment, up to the first empty one
    const char* makerName; // likewise
    const char* channelIO; // "in-out" items separated by single blanks; one component each
    const char* effectID;
    AAX_CTypeID makerCode;
    AAX_CTypeID productCode;
    uint32_t version;
    int32_t latency;
};

// The plug-in type codes of the components, by configuration: mono, then stereo.
inline constexpr AAX_CTypeID kNativeTypeCodes[] = {0x45464E31, 0x45464E32};     // 'EFN1', 'EFN2'
inline constexpr AAX_CTypeID kAudioSuiteTypeCodes[] = {0x45464131, 0x45464132}; // 'EFA1', 'EFA2'

// The stem format of a channel count, for inputs and outputs alike; the none format outside 1 to 8.
AAX_EStemFormat StemFormatForChannels(int channels);

// Describes the effect to the collection: names, category, one component per readable channel-I/O item
// (items beyond the type code tables get none), the two creation procedures, then, only when all of that
// succeeded, the effect itself; the manufacturer name and package version in any case. The OR of the
// results that count (names, category, components, procedures), or the add-effect result.
AAX_Result DescribeEffect(AAX_ICollection* collection, const EffectDescription& description);
