#pragma once
// Host floats to integers. The conversions truncate toward zero and saturate at the 32-bit
// range, so that no host value can make them undefined; NaN gives 0. Callers that must not
// see non-finite values test IsFiniteValue first.
#include <cmath>
#include <cstdint>

namespace zelta {

inline bool IsFiniteValue(double value) { return std::isfinite(value); }

constexpr std::int32_t TruncateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// trunc(value + 0.5): the rounding used for twips and colour bytes.
constexpr std::int32_t TruncateHalfUp(double value) { return TruncateToInt32(value + 0.5); }

}  // namespace zelta
