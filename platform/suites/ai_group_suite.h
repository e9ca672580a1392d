/*
 * Reads and sets whether a group clips its contents; any nonzero flag counts as true, so compare
 * it with zero.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kGroupSuiteName = "AI Group Suite";
inline constexpr std::int32_t kGroupSuiteVersion = 2;

struct GroupSuite {
  HostError(ZELTA_CALL* GetGroupClipped)(ArtHandle group, HostBool* clipped);
  HostError(ZELTA_CALL* SetGroupClipped)(ArtHandle group, HostBool clipped);
};

}  // namespace platform
