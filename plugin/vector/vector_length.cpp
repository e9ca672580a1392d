/*
 * Measures a vector without squaring: the larger component magnitude is multiplied by a factor
 * interpolated from a table, which is indexed by the ratio of the smaller to the larger.
 * VectorLength and PointDistance share that path and its saturation. ShiftPoint stands apart and
 * scales each coordinate alone.
 */
#include "plugin/vector/vector_length.h"

#include <cstddef>
#include <limits>

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/trig_tables.h"

namespace zelta {
namespace {

constexpr std::uint64_t kLargestMagnitude = std::numeric_limits<std::int32_t>::max();

// Length of the vector with these component magnitudes.
std::int32_t LengthOfMagnitudes(std::uint64_t first, std::uint64_t second) {
  const std::uint64_t high = first > second ? first : second;
  const std::uint64_t low = first > second ? second : first;
  if (high == 0) {
    return 0;
  }
  if (high > kLargestMagnitude) {
    // At least 2^31: beyond the result range.
    return std::numeric_limits<std::int32_t>::max();
  }
  // Here 0 < high < 2^31 and low <= high, so both casts keep their value and the divisor is not 0.
  const Fixed ratio = DivFixed(static_cast<std::int32_t>(low), static_cast<std::int32_t>(high));
  const auto index = static_cast<std::size_t>(ratio >> 10);
  const std::int32_t fraction = ratio & 0x3FF;
  // The weights add up to 1024, so 10 of the 14 bits dropped undo them and 4 are extra precision
  // of the table.
  const std::int32_t scale =
      ((1024 - fraction) * HypotTable[index] + fraction * HypotTable[index + 1]) >> 14;
  return SaturateToInt32(MulFixedUnwrapped(static_cast<std::int64_t>(high), scale));
}

std::int32_t ShiftCoordinate(std::int32_t value, int n) {
  if (n >= 32 || n <= -32) {
    // Everything is shifted out; a right shift by 32 of value + 2^31 is 0 as well.
    return 0;
  }
  if (n >= 0) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << n);
  }
  const int shift = -n;
  // Adds half the divisor in 64 bits, where the sum cannot overflow. With shift 1, 3 gives 4 >> 1
  // = 2 and -3 gives -2 >> 1 = -1.
  return static_cast<std::int32_t>((std::int64_t{value} + (std::int64_t{1} << (shift - 1))) >>
                                   shift);
}

}  // namespace

std::int32_t VectorLength(IntPoint v) {
  return LengthOfMagnitudes(Magnitude64(v.x), Magnitude64(v.y));
}

std::int32_t PointDistance(IntPoint p, IntPoint q) {
  return LengthOfMagnitudes(Magnitude64(std::int64_t{p.x} - q.x),
                            Magnitude64(std::int64_t{p.y} - q.y));
}

void ShiftPoint(IntPoint p, int n, IntPoint& out) {
  out = IntPoint{ShiftCoordinate(p.x, n), ShiftCoordinate(p.y, n)};
}

}  // namespace zelta
