#pragma once
// 16.16 fixed-point multiplication and rounded, saturating division.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/vector/integer_conversions.h"

namespace zelta {

// value / 2^shift rounded to nearest, halves toward plus infinity: the floor of the shift
// plus the last bit shifted out. A shift of 0 returns value.
constexpr std::int64_t RoundedShiftRight(std::int64_t value, int shift) {
  if (shift <= 0) {
    return value;
  }
  return (value >> shift) + ((value >> (shift - 1)) & 1);
}

// x·y / 65536 rounded as above; the result wraps to 32 bits and never saturates.
constexpr Fixed MulFixed(std::int32_t x, std::int32_t y) {
  return WrapToInt32(RoundedShiftRight(std::int64_t{x} * std::int64_t{y}, 16));
}

// MulFixed rounding without the 32-bit wrap, for coordinate arithmetic done exactly in
// 64 bits. |x·y| must stay below 2^63 (coordinate differences times Fixed ratios do).
constexpr std::int64_t MulFixedUnwrapped(std::int64_t x, std::int64_t y) {
  return RoundedShiftRight(x * y, 16);
}

// x·2^fractionBits / y, halves away from zero, saturated to 0x7FFFFFFF or 0x80000000 by
// the sign of the result (a zero divisor saturates by the sign of x). fractionBits is
// meant to be 1..31; values outside 0..31 are clamped into it.
std::int32_t DivFixedBits(std::int32_t x, std::int32_t y, int fractionBits);

// DivFixedBits(x, y, 16): the ratio of two integers as a Fixed.
Fixed DivFixed(std::int32_t x, std::int32_t y);

// DivFixed over 64-bit operands (coordinate differences that may not fit 32 bits), with the
// same rounding and saturation; the result is exact where DivFixed of the same values is.
Fixed DivFixedWide(std::int64_t x, std::int64_t y);

}  // namespace zelta
