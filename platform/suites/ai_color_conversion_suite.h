/*
 * Converts one colour per call between grey, RGB and CMYK. The arrays carry no length, so the
 * spaces decide it: RGB to CMYK reads three floats and writes four.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kColorConversionSuiteName = "AI Color Conversion Suite";
inline constexpr std::int32_t kColorConversionSuiteVersion = 5;

struct ColorConversionSuite {
  // Converts colour values (each 0..1) between the spaces of paint_types.h.
  HostError(ZELTA_CALL* ConvertSampleColor)(std::int32_t sourceSpace, const float* source,
                                            std::int32_t destinationSpace, float* destination,
                                            HostBool* inGamut);
};

}  // namespace platform
