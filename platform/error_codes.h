#pragma once
#include "platform/host_types.h"

namespace platform {

inline constexpr HostError kNoError = 0;
// Out of memory; also the plug-in's own code for a failed allocation.
inline constexpr HostError kOutOfMemoryError = FourCharCode('!', 'M', 'E', 'M');
inline constexpr HostError kBadParameterError = FourCharCode('P', 'A', 'R', 'M');
// The user stopped the operation: never reported.
inline constexpr HostError kUserCanceledError = FourCharCode('S', 'T', 'O', 'P');
// Returned to the host without being reported.
inline constexpr HostError kSuiteNotFoundError = FourCharCode('S', '!', 'F', 'd');
inline constexpr HostError kBadSelectionError = FourCharCode('l', 'e', 's', '!');
// Host-side codes of the stand-in host.
inline constexpr HostError kCantHappenError = FourCharCode('C', 'A', 'N', 'T');
// Older numeric memory codes the error list still names.
inline constexpr HostError kLegacyMemoryFullError = -108;
inline constexpr HostError kLegacyHeapFullError = 271;

}  // namespace platform
