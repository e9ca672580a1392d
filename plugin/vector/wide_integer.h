/*
 * Builds 128-bit arithmetic from two unsigned 64-bit words, whose wraparound is well defined, and
 * carries between them by hand. Signed products are formed from magnitudes and negated at the end,
 * so the multiplication itself is unsigned. The sign is just the top bit of the high word, and the
 * caller decides whether a pattern is read as signed or unsigned.
 */
#pragma once
// A 128-bit two's-complement integer, just enough for exact cross products of 64-bit
// coordinate differences.
#include <cstdint>

namespace zelta {

struct Int128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend constexpr bool operator==(const Int128&, const Int128&) = default;
};

constexpr Int128 Negate(Int128 value) {
  const std::uint64_t low = ~value.low + 1;
  // The + 1 carries into the high word only when the low word wraps to 0, that is when value.low
  // was 0.
  const std::uint64_t high = ~value.high + (low == 0 ? 1 : 0);
  return Int128{high, low};
}

constexpr Int128 Subtract(Int128 a, Int128 b) {
  const std::uint64_t low = a.low - b.low;
  const std::uint64_t borrow = a.low < b.low ? 1 : 0;
  return Int128{a.high - b.high - borrow, low};
}

constexpr Int128 Add(Int128 a, Int128 b) {
  const std::uint64_t low = a.low + b.low;
  // An unsigned sum that wrapped is smaller than either operand, so this one comparison finds the
  // carry.
  const std::uint64_t carry = low < a.low ? 1 : 0;
  return Int128{a.high + b.high + carry, low};
}

constexpr bool IsNegative(Int128 value) { return (value.high >> 63) != 0; }

constexpr bool IsZero(Int128 value) { return value.high == 0 && value.low == 0; }

// Unsigned comparison of the 128-bit patterns.
constexpr bool UnsignedLess(Int128 a, Int128 b) {
  // The sign bit counts as 2^127 here, so a negative value ranks above every non-negative one.
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

constexpr Int128 ShiftLeftOne(Int128 value) {
  return Int128{(value.high << 1) | (value.low >> 63), value.low << 1};
}

constexpr Int128 UnsignedProduct(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t mask = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & mask;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & mask;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  // Collects what lands in bits 32 to 63. Three terms below 2^32 cannot overflow 64 bits, and the
  // excess above 32 bits goes to the high word.
  const std::uint64_t middle = (lowLow >> 32) + (highLow & mask) + (lowHigh & mask);
  return Int128{highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
                (middle << 32) | (lowLow & mask)};
}

// value·2^shift for 0 <= shift < 64; bits beyond 128 are lost.
constexpr Int128 ShiftLeft(Int128 value, int shift) {
  // Without this exit the expression below would shift a 64-bit word by 64, which is undefined.
  if (shift == 0) {
    return value;
  }
  return Int128{(value.high << shift) | (value.low >> (64 - shift)), value.low << shift};
}

// Exact product of a non-negative value below 2^127 / factor and an unsigned factor.
constexpr Int128 UnsignedProduct(Int128 value, std::uint64_t factor) {
  const Int128 low = UnsignedProduct(value.low, factor);
  return Int128{low.high + value.high * factor, low.low};
}

// Exact product of two signed 64-bit values.
constexpr Int128 SignedProduct(std::int64_t a, std::int64_t b) {
  // Negating after the cast also works for INT64_MIN, whose magnitude 2^63 does not fit a signed
  // 64-bit integer.
  const std::uint64_t magnitudeA = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
  const std::uint64_t magnitudeB = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
  const Int128 magnitude = UnsignedProduct(magnitudeA, magnitudeB);
  return (a < 0) != (b < 0) ? Negate(magnitude) : magnitude;
}

// For -2^127 the result is the same pattern, correct only when read as unsigned.
constexpr Int128 Magnitude(Int128 value) { return IsNegative(value) ? Negate(value) : value; }

}  // namespace zelta
