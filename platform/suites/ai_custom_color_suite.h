/*
 * Looks up the colour behind a custom colour handle; the kind in the answer says which union
 * member to read.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/paint_types.h"

namespace platform {

inline constexpr const char* kCustomColorSuiteName = "AI Custom Color Suite";
inline constexpr std::int32_t kCustomColorSuiteVersion = 4;

struct CustomColorSuite {
  HostError(ZELTA_CALL* GetCustomColor)(CustomColorHandle handle, CustomColor* color);
};

}  // namespace platform
