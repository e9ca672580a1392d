#pragma once
// Conversions to 32 bits: wrapping where the arithmetic is defined modulo 2^32, saturating
// where a value that does not fit would otherwise change sign.
#include <cstdint>
#include <limits>

namespace zelta {

constexpr std::int32_t WrapToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}

constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrappingNegate(std::int32_t a) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}

// |value| with -2^31 taken as 2^31 - 1, the magnitude rule of the fixed-point division.
constexpr std::uint32_t ClampedMagnitude(std::int32_t value) {
  if (value == std::numeric_limits<std::int32_t>::min()) {
    return static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::uint32_t>(value < 0 ? -value : value);
}

// |value| of a 64-bit value, exact for everything but -2^63 (taken as 2^63 - 1).
constexpr std::uint64_t Magnitude64(std::int64_t value) {
  if (value == std::numeric_limits<std::int64_t>::min()) {
    return static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  }
  return static_cast<std::uint64_t>(value < 0 ? -value : value);
}

}  // namespace zelta
