// What AAX hosts see of Qim.aaxplugin's identity: the effect's identifier and its one state chunk's.
#pragma once

#include "AAX_HostInterface.h"

namespace qimtest {

inline constexpr char kQimEffectID[] = "com.Harrowick.aax.Qim";
inline constexpr AAX_CTypeID kQimChunkID = 0x78617838; // 'xax8'

} // namespace qimtest
