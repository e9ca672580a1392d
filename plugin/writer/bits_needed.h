#pragma once
// Bit counts of the movie's variable-width fields.
#include <bit>
#include <cstdint>

namespace zelta {

// Significant bits of u taken as unsigned: 0 for 0, 1 for 1, 9 for 256, 17 for 0x10000.
constexpr std::int32_t BitsNeeded(std::uint32_t u) {
  return static_cast<std::int32_t>(std::bit_width(u));
}

// |value| as unsigned, defined for INT32_MIN too.
constexpr std::uint32_t Magnitude(std::int32_t value) {
  return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

// Width of a signed field that holds every given value: their largest magnitude's bits plus a
// sign bit.
constexpr std::int32_t SignedBitsNeeded(std::uint32_t largestMagnitude) {
  return BitsNeeded(largestMagnitude) + 1;
}

}  // namespace zelta
