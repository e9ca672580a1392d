/*
 * Divides integers into fixed-point results by separating the sign from the magnitudes. The public
 * functions differ in operand width and fraction bits and share one unsigned division, which
 * rounds and saturates.
 */
#include "plugin/vector/fixed_arithmetic.h"

#include <limits>

namespace zelta {
namespace {

constexpr std::uint64_t kQuotientLimit = std::uint64_t{1} << 31;

// Rounded quotient of two magnitudes below 2^63, saturated to the int32 range.
std::int32_t DivideMagnitudes(std::uint64_t dividend, std::uint64_t divisor, int fractionBits,
                              bool negative) {
  const std::int32_t saturated = negative ? std::numeric_limits<std::int32_t>::min()
                                          : std::numeric_limits<std::int32_t>::max();
  if (divisor == 0) {
    return saturated;
  }
  // An integer part this large cannot fit: with 16 fraction bits the limit is 32768, and 32768 ·
  // 65536 is already 2^31.
  if (dividend / divisor >= (std::uint64_t{1} << (31 - fractionBits))) {
    return saturated;
  }
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  if (dividend <= (std::numeric_limits<std::uint64_t>::max() >> fractionBits)) {
    const std::uint64_t scaled = dividend << fractionBits;
    quotient = scaled / divisor;
    remainder = scaled % divisor;
  } else {
    // The scaled dividend would not fit 64 bits: long division, one fraction bit at a time.
    quotient = dividend / divisor;
    remainder = dividend % divisor;
    for (int bit = 0; bit < fractionBits; ++bit) {
      // The remainder is below the divisor, itself below 2^63, so doubling it cannot overflow.
      remainder <<= 1;
      quotient <<= 1;
      if (remainder >= divisor) {
        remainder -= divisor;
        quotient |= 1;
      }
    }
  }
  // Tests twice the remainder against the divisor without doubling. For 2 / 3 with 16 bits, 131072
  // / 3 gives 43690 remainder 2, and 2 >= 1 rounds up to 43691.
  if (remainder >= divisor - remainder) {
    ++quotient;
  }
  // Rounding up can still carry the quotient to 2^31.
  if (quotient >= kQuotientLimit) {
    return saturated;
  }
  const auto magnitude = static_cast<std::int32_t>(quotient);
  return negative ? -magnitude : magnitude;
}

int ClampFractionBits(int fractionBits) {
  if (fractionBits < 0) {
    return 0;
  }
  // Keeps the shift by 31 - fractionBits from going negative.
  return fractionBits > 31 ? 31 : fractionBits;
}

}  // namespace

std::int32_t DivFixedBits(std::int32_t x, std::int32_t y, int fractionBits) {
  // A zero divisor counts as non-negative, which leaves the sign to x.
  const bool negative = (x < 0) != (y < 0);
  return DivideMagnitudes(ClampedMagnitude(x), ClampedMagnitude(y),
                          ClampFractionBits(fractionBits), negative);
}

Fixed DivFixed(std::int32_t x, std::int32_t y) { return DivFixedBits(x, y, 16); }

Fixed DivFixedWide(std::int64_t x, std::int64_t y) {
  const bool negative = (x < 0) != (y < 0);
  return DivideMagnitudes(Magnitude64(x), Magnitude64(y), 16, negative);
}

}  // namespace zelta
