/*
 * Reads a gradient through its handle: the type, the number of stops, then each stop by index. Ask
 * for the count first, since it limits the indexes that can be asked for.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/paint_types.h"

namespace platform {

inline constexpr const char* kGradientSuiteName = "AI Gradient Suite";
inline constexpr std::int32_t kGradientSuiteVersion = 3;

struct GradientSuite {
  HostError(ZELTA_CALL* GetGradientType)(GradientHandle gradient, std::int16_t* type);
  HostError(ZELTA_CALL* GetGradientStopCount)(GradientHandle gradient, std::int16_t* count);
  HostError(ZELTA_CALL* GetNthGradientStop)(GradientHandle gradient, std::int16_t index,
                                            GradientStop* stop);
};

}  // namespace platform
