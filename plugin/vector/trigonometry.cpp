/*
 * Computes sines, cosines and arc tangents in degrees with integers alone, the callers choosing
 * the fraction bits of input and result. SinDegrees and CosDegrees fold the angle into 0..90, look
 * it up through InterpolatedSine and restore the sign in SineResult. AtanDegrees reduces its
 * argument to 0..1 for AtanPolynomial, and Atan2Degrees places the angle in its quadrant. Bit
 * counts outside the supported range are clamped, not rejected, so such a call works in another
 * scale than it asked for.
 */
#include "plugin/vector/trigonometry.h"

#include <cstddef>

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/trig_tables.h"

namespace zelta {
namespace {

constexpr int kTableIndexMask = 0x1FF;
constexpr int kAtanFractionBits = 25;

int ClampBits(int bits, int low, int high) {
  if (bits < low) {
    return low;
  }
  return bits > high ? high : bits;
}

// n degrees with `bits` fraction bits.
constexpr std::int64_t Degrees(std::int64_t n, int bits) { return n << bits; }

// Brings the angle into [0, 360] degrees; negative multiples of 360 become exactly 360.
std::int64_t NormaliseAngle(std::int64_t angle, std::int64_t full) {
  if (angle >= full) {
    angle -= full * (angle / full);
  }
  if (angle < 0) {
    // -90 degrees gets one turn and becomes 270, -360 gets two and becomes 360; SinDegrees and
    // CosDegrees fold 360 to the same result as 0.
    angle += full * (-angle / full + 1);
  }
  return angle;
}

// Sine of x in [0, 90] degrees (angleBits fraction bits), interpolated in the table, as a
// 1.31 value.
std::uint32_t InterpolatedSine(std::int64_t x, int angleBits) {
  const int stepBits = angleBits - 2;  // a table step is a quarter degree
  // 30.125 degrees at 16 bits is 1974272: index 120 and a rest of 8192, halfway through a step of
  // 16384.
  const auto index = static_cast<std::size_t>((x >> stepBits) & kTableIndexMask);
  const std::int64_t rest = x - (static_cast<std::int64_t>(index) << stepBits);
  const std::uint32_t low = SineTable[index];
  const std::uint32_t high = SineTable[index + 1];
  // The entries are unsigned, so the smaller is taken from the larger. At 90 degrees index is 360,
  // and the entry after that peak is lower.
  if (high >= low) {
    return low + static_cast<std::uint32_t>(RoundedShiftRight(rest * (high - low), stepBits));
  }
  return low - static_cast<std::uint32_t>(RoundedShiftRight(rest * (low - high), stepBits));
}

std::int32_t SineResult(std::uint32_t value, int resultBits, bool negative) {
  // Adds half of the last kept bit before the shift. The peak 2^31 at 30 result bits becomes 2^30,
  // which a signed result can hold.
  const std::uint64_t rounded = (std::uint64_t{value} + (std::uint64_t{1} << (30 - resultBits))) >>
                                (31 - resultBits);
  const auto magnitude = static_cast<std::int32_t>(rounded);
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::int32_t SinDegrees(std::int32_t angle, int angleBits, int resultBits) {
  angleBits = ClampBits(angleBits, 2, 20);
  resultBits = ClampBits(resultBits, 0, 30);
  const std::int64_t quarter = Degrees(90, angleBits);
  const std::int64_t half = Degrees(180, angleBits);
  std::int64_t x = NormaliseAngle(angle, Degrees(360, angleBits));
  const bool negative = x >= half;
  if (negative) {
    x -= half;
  }
  if (x > quarter) {
    x = half - x;
  }
  return SineResult(InterpolatedSine(x, angleBits), resultBits, negative);
}

std::int32_t CosDegrees(std::int32_t angle, int angleBits, int resultBits) {
  angleBits = ClampBits(angleBits, 2, 20);
  resultBits = ClampBits(resultBits, 0, 30);
  const std::int64_t quarter = Degrees(90, angleBits);
  const std::int64_t half = Degrees(180, angleBits);
  const std::int64_t threeQuarter = Degrees(270, angleBits);
  const std::int64_t normalised = NormaliseAngle(angle, Degrees(360, angleBits));
  bool negative = false;
  std::int64_t x = 0;
  // Turns the cosine into a sine in 0..90: 300 and 60 degrees both give sin 30, and 120 gives -sin
  // 30.
  if (normalised >= threeQuarter) {
    x = normalised - threeQuarter;
  } else if (normalised < quarter) {
    x = quarter - normalised;
  } else {
    negative = true;
    x = normalised - quarter;
    if (x > quarter) {
      x = half - x;
    }
  }
  return SineResult(InterpolatedSine(x, angleBits), resultBits, negative);
}

std::int32_t AtanPolynomial(std::int32_t t, int tBits, int resultBits) {
  tBits = ClampBits(tBits, 0, 30);
  resultBits = ClampBits(resultBits, 0, 30);
  // Brings t to the 25 fraction bits of the nodes; surplus bits are cut off, not rounded.
  const std::int64_t x = tBits <= kAtanFractionBits
                             ? std::int64_t{WrapToInt32(std::int64_t{t} << (kAtanFractionBits - tBits))}
                             : std::int64_t{t >> (tBits - kAtanFractionBits)};
  std::int32_t accumulator = AtanPolynomialStart;
  for (const AtanPolynomialStep& step : AtanPolynomialSteps) {
    const std::int64_t product = std::int64_t{accumulator} * (x - step.node);
    accumulator = WrappingAdd(WrapToInt32(RoundedShiftRight(product, kAtanFractionBits)),
                              step.coefficient);
  }
  if (resultBits >= kAtanFractionBits) {
    return WrapToInt32(std::int64_t{accumulator} << (resultBits - kAtanFractionBits));
  }
  return WrapToInt32(RoundedShiftRight(accumulator, kAtanFractionBits - resultBits));
}

std::int32_t AtanDegrees(std::int32_t t, int tBits, int resultBits) {
  tBits = ClampBits(tBits, 0, 30);
  resultBits = ClampBits(resultBits, 0, 30);
  const bool negative = t < 0;
  const auto magnitude = static_cast<std::int32_t>(ClampedMagnitude(t));
  const std::int32_t one = std::int32_t{1} << tBits;
  std::int32_t result = 0;
  // atan(m) = 90 - atan(1/m) keeps the polynomial within 0..1: for 2 it is 90 - 26.57 = 63.43
  // degrees. Above 24 result bits, 90 degrees no longer fits 32 bits and wraps.
  if (magnitude > one) {
    const std::int32_t rightAngle = WrapToInt32(Degrees(90, resultBits));
    result = WrappingSubtract(
        rightAngle, AtanPolynomial(DivFixedBits(one, magnitude, tBits), tBits, resultBits));
  } else {
    result = AtanPolynomial(magnitude, tBits, resultBits);
  }
  return negative ? WrappingNegate(result) : result;
}

std::int32_t Atan2Degrees(std::int32_t y, std::int32_t x, int inBits, int outBits) {
  inBits = ClampBits(inBits, 0, 30);
  outBits = ClampBits(outBits, 0, 30);
  // No quotient exists here; the sign of y picks 90 or -90, and the point (0, 0) gives 90.
  if (x == 0) {
    const std::int32_t rightAngle = WrapToInt32(Degrees(90, outBits));
    return y >= 0 ? rightAngle : WrappingNegate(rightAngle);
  }
  const std::int32_t angle = AtanDegrees(DivFixedBits(y, x, inBits), inBits, outBits);
  if (x > 0) {
    return angle;
  }
  const std::int32_t straightAngle = WrapToInt32(Degrees(180, outBits));
  // The quotient cannot tell opposite quadrants apart, so a half turn is added or taken away: x =
  // y = -1 has quotient 1 and gives 45 - 180 = -135. Up to 23 result bits hold 180 degrees.
  return y >= 0 ? WrappingAdd(angle, straightAngle) : WrappingSubtract(angle, straightAngle);
}

}  // namespace zelta
