/*
 * Finds nearest points, distances and crossings of segments in integer coordinates.
 * PointSegmentDistance compares the segment's extents, hands it to a flat, steep or slanted
 * routine, and measures to the rounded foot it gets back. IntersectSegments compares cross
 * products as whole numbers and divides once both parameters are known to lie in range. The
 * slanted foot and the intersection work in 64 bits while their inputs are small enough and switch
 * to Int128 beyond that, by the same formulas.
 */
#include "plugin/vector/segment_geometry.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/vector_length.h"
#include "plugin/vector/wide_integer.h"

namespace zelta {
namespace {

constexpr std::int64_t Absolute(std::int64_t value) { return value < 0 ? -value : value; }

// Takes the segment's point at p's own x instead of the true perpendicular foot, a close match
// because the slope is slight. Beyond the ends in x, the end on that side is returned.
IntPoint NearestOnFlatSegment(IntPoint a, IntPoint b, IntPoint p, std::int64_t dx,
                              std::int64_t dy) {
  const IntPoint& low = a.x <= b.x ? a : b;
  const IntPoint& high = a.x <= b.x ? b : a;
  if (p.x < low.x) {
    return low;
  }
  if (p.x > high.x) {
    return high;
  }
  // The slope is the same from either end, so it holds from low even when low is b. For a = (128,
  // 2), b = (0, 0) and p.x = 64 it is 1/64, and the offset is 1.
  const std::int64_t offset =
      MulFixedUnwrapped(std::int64_t{p.x} - low.x, DivFixedWide(dy, dx));
  return IntPoint{p.x, SaturateToInt32(low.y + offset)};
}

// The flat case with x and y exchanged, so that the division is by the larger extent.
IntPoint NearestOnSteepSegment(IntPoint a, IntPoint b, IntPoint p, std::int64_t dx,
                               std::int64_t dy) {
  const IntPoint& low = a.y <= b.y ? a : b;
  const IntPoint& high = a.y <= b.y ? b : a;
  if (p.y < low.y) {
    return low;
  }
  if (p.y > high.y) {
    return high;
  }
  const std::int64_t offset =
      MulFixedUnwrapped(std::int64_t{p.y} - low.y, DivFixedWide(dx, dy));
  return IntPoint{SaturateToInt32(low.x + offset), p.y};
}

// round(numerator / denominator) of magnitudes, halves up, for a positive denominator and a
// quotient below 2^35.
std::uint64_t RoundedQuotient(std::uint64_t numerator, std::uint64_t denominator) {
  const std::uint64_t remainder = numerator % denominator;
  // Comparing with denominator - remainder avoids doubling the remainder, which could overflow. 7
  // / 2 leaves 1 against 1 and rounds up to 4.
  return numerator / denominator + (remainder >= denominator - remainder ? 1 : 0);
}

// Binary long division from bit 34 down, subtracting the shifted denominator wherever it still
// fits. The quotient must stay below 2^35, or its upper bits would be lost.
std::uint64_t RoundedQuotient(Int128 numerator, Int128 denominator) {
  Int128 remainder = numerator;
  std::uint64_t quotient = 0;
  for (int bit = 34; bit >= 0; --bit) {
    const Int128 multiple = ShiftLeft(denominator, bit);
    if (!UnsignedLess(remainder, multiple)) {
      remainder = Subtract(remainder, multiple);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return quotient + (UnsignedLess(ShiftLeftOne(remainder), denominator) ? 0 : 1);
}

// Below this every product of the exact foot fits 64 bits.
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 20;

bool IsNarrow(std::int64_t value) { return value > -kNarrowLimit && value < kNarrowLimit; }

// Foot of the perpendicular from p on the segment a-b (neither extent 32 times the other),
// to the nearest whole unit. The exact parameter (p - a)·(b - a) / |b - a|^2
// clamps it to the segment, as clamping the exact foot by x would. The coordinate along
// the segment's larger extent is rounded from it and the other one is taken on the line at
// that point: rounding then moves the foot mostly along the segment, which hardly changes
// the distance, instead of towards or away from p.
IntPoint NearestOnSlantedSegment(IntPoint a, IntPoint b, IntPoint p, std::int64_t dx,
                                 std::int64_t dy) {
  const std::int64_t px = std::int64_t{p.x} - a.x;
  const std::int64_t py = std::int64_t{p.y} - a.y;
  const bool alongX = Absolute(dx) >= Absolute(dy);
  const std::int64_t major = alongX ? dx : dy;
  const std::int64_t minor = alongX ? dy : dx;
  const auto majorMagnitude = static_cast<std::uint64_t>(Absolute(major));
  const auto minorMagnitude = static_cast<std::uint64_t>(Absolute(minor));
  std::uint64_t majorOffset = 0;
  std::uint64_t minorOffset = 0;
  // With all four below 2^20, along stays under 2^41 and its product with the larger extent under
  // 2^61.
  if (IsNarrow(px) && IsNarrow(py) && IsNarrow(dx) && IsNarrow(dy)) {
    const std::int64_t along = px * dx + py * dy;
    const std::int64_t lengthSquared = dx * dx + dy * dy;
    // These exits also leave along positive, which the unsigned arithmetic below relies on.
    if (along <= 0) {
      return a;
    }
    if (along >= lengthSquared) {
      return b;
    }
    // For a = (0, 0), b = (10, 5) and p = (4, 7), along is 75 and lengthSquared 125, so the major
    // offset is 750 / 125 = 6, the minor one 6 · 5 / 10 = 3 and the foot (6, 3).
    majorOffset = RoundedQuotient(static_cast<std::uint64_t>(along) * majorMagnitude,
                                  static_cast<std::uint64_t>(lengthSquared));
    minorOffset = RoundedQuotient(majorOffset * minorMagnitude, majorMagnitude);
  } else {
    const Int128 along = Add(SignedProduct(px, dx), SignedProduct(py, dy));
    const Int128 lengthSquared = Add(SignedProduct(dx, dx), SignedProduct(dy, dy));
    if (IsNegative(along) || IsZero(along)) {
      return a;
    }
    if (!UnsignedLess(along, lengthSquared)) {
      return b;
    }
    majorOffset = RoundedQuotient(UnsignedProduct(along, majorMagnitude), lengthSquared);
    minorOffset = RoundedQuotient(UnsignedProduct(majorOffset, minorMagnitude),
                                  Int128{0, majorMagnitude});
  }
  // Each offset is at most its extent and has its sign, so the foot lies between a and b.
  const std::int64_t majorStep = major < 0 ? -static_cast<std::int64_t>(majorOffset)
                                           : static_cast<std::int64_t>(majorOffset);
  const std::int64_t minorStep = minor < 0 ? -static_cast<std::int64_t>(minorOffset)
                                           : static_cast<std::int64_t>(minorOffset);
  const std::int64_t x = a.x + (alongX ? majorStep : minorStep);
  const std::int64_t y = a.y + (alongX ? minorStep : majorStep);
  return IntPoint{SaturateToInt32(x), SaturateToInt32(y)};
}

// Whether numerator / denominator lies in [0, 1], ends included.
bool InUnitRange(std::int64_t numerator, std::int64_t denominator) {
  // Decides without dividing; a negative denominator turns both comparisons round, so -3 / -4 is
  // in range. The callers rule out a zero denominator first.
  return denominator > 0 ? (numerator >= 0 && numerator <= denominator)
                         : (numerator <= 0 && numerator >= denominator);
}

bool InUnitRange(Int128 numerator, Int128 denominator) {
  if (IsZero(numerator)) {
    return true;
  }
  return IsNegative(numerator) == IsNegative(denominator) &&
         !UnsignedLess(Magnitude(denominator), Magnitude(numerator));
}

// floor(numerator·2^16 / denominator) for magnitudes with numerator <= denominator.
Fixed UnitRatio(Int128 numerator, Int128 denominator) {
  // The first round gives the whole part, which is 1 only when both are equal, and 16 more give
  // the fraction. For 3 / 4 the bits are 0, 1, 1 and then zeros: 49152.
  Int128 remainder = numerator;
  std::int32_t quotient = 0;
  for (int bit = 0; bit <= 16; ++bit) {
    if (bit > 0) {
      remainder = ShiftLeftOne(remainder);
      quotient <<= 1;
    }
    if (!UnsignedLess(remainder, denominator)) {
      remainder = Subtract(remainder, denominator);
      quotient |= 1;
    }
  }
  return quotient;
}

Fixed UnitRatio(std::int64_t numerator, std::int64_t denominator) {
  // Same sign (or a zero numerator), so the truncating quotient is the floor of magnitudes.
  const std::int64_t magnitude = Absolute(numerator);
  // Below 2^47 the product with 2^16 still fits a signed 64-bit value.
  if (magnitude < (std::int64_t{1} << 47)) {
    return static_cast<Fixed>((numerator * kFixedOne) / denominator);
  }
  return UnitRatio(Int128{0, static_cast<std::uint64_t>(magnitude)},
                   Int128{0, static_cast<std::uint64_t>(Absolute(denominator))});
}

bool FitsProductRange(std::int64_t value) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  return value > -kLimit && value < kLimit;
}

}  // namespace

// The shift rounds towards minus infinity on both sides of zero: -1 and 0 give -1, where a
// division by 2 would give 0.
IntPoint FloorMidpoint(IntPoint a, IntPoint b) {
  return IntPoint{static_cast<std::int32_t>((std::int64_t{a.x} + b.x) >> 1),
                  static_cast<std::int32_t>((std::int64_t{a.y} + b.y) >> 1)};
}

std::int32_t PointSegmentDistance(IntPoint a, IntPoint b, IntPoint p, IntPoint* nearest) {
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  const std::int64_t absoluteDx = Absolute(dx);
  const std::int64_t absoluteDy = Absolute(dy);
  IntPoint foot;
  // The shift drops the remainder, so 63 by 1 is slanted and 64 by 1 is flat. The tests for zero
  // are needed because a short extent such as 20 shifts to 0 and would otherwise match a zero one.
  if (dx != 0 && dy != 0 && (absoluteDx >> 5) <= absoluteDy && (absoluteDy >> 5) <= absoluteDx) {
    foot = NearestOnSlantedSegment(a, b, p, dx, dy);
  } else if (absoluteDy > absoluteDx) {
    foot = NearestOnSteepSegment(a, b, p, dx, dy);
  } else {
    foot = NearestOnFlatSegment(a, b, p, dx, dy);
  }
  if (nearest != nullptr) {
    *nearest = foot;
  }
  return PointDistance(foot, p);
}

// Solves a + t·e = c + u·f by cross products over one shared denominator. For a = (0, 0), b = (4,
// 4), c = (0, 4), d = (4, 0) the denominator is 32 and both numerators are 16, so t and u are 1/2.
int IntersectSegments(WidePoint a, WidePoint b, WidePoint c, WidePoint d, Fixed& t, Fixed& u) {
  const WidePoint e{b.x - a.x, b.y - a.y};
  const WidePoint f{d.x - c.x, d.y - c.y};
  const WidePoint w{a.x - c.x, a.y - c.y};
  if (FitsProductRange(e.x) && FitsProductRange(e.y) && FitsProductRange(f.x) &&
      FitsProductRange(f.y) && FitsProductRange(w.x) && FitsProductRange(w.y)) {
    // Every product below 2^62 and every difference below 2^63.
    const std::int64_t denominator = e.y * f.x - e.x * f.y;
    const std::int64_t numeratorT = w.x * f.y - w.y * f.x;
    const std::int64_t numeratorU = w.x * e.y - w.y * e.x;
    // A zero denominator means parallel or zero-length segments, so even overlapping ones on one
    // line give 0.
    if (denominator == 0 || !InUnitRange(numeratorT, denominator) ||
        !InUnitRange(numeratorU, denominator)) {
      return 0;
    }
    t = UnitRatio(numeratorT, denominator);
    u = UnitRatio(numeratorU, denominator);
    return 1;
  }
  const Int128 denominator = Subtract(SignedProduct(e.y, f.x), SignedProduct(e.x, f.y));
  const Int128 numeratorT = Subtract(SignedProduct(w.x, f.y), SignedProduct(w.y, f.x));
  const Int128 numeratorU = Subtract(SignedProduct(w.x, e.y), SignedProduct(w.y, e.x));
  if (IsZero(denominator) || !InUnitRange(numeratorT, denominator) ||
      !InUnitRange(numeratorU, denominator)) {
    return 0;
  }
  // The range test has shown that the signs agree or the numerator is zero, so magnitudes are
  // enough.
  t = UnitRatio(Magnitude(numeratorT), Magnitude(denominator));
  u = UnitRatio(Magnitude(numeratorU), Magnitude(denominator));
  return 1;
}

int IntersectSegments(IntPoint a, IntPoint b, IntPoint c, IntPoint d, Fixed& t, Fixed& u) {
  return IntersectSegments(WidePoint{a.x, a.y}, WidePoint{b.x, b.y}, WidePoint{c.x, c.y},
                           WidePoint{d.x, d.y}, t, u);
}

int PointsNearlyEqual(IntPoint p, IntPoint q, std::int32_t tolerance) {
  return Absolute(std::int64_t{p.x} - q.x) <= tolerance &&
                 Absolute(std::int64_t{p.y} - q.y) <= tolerance
             ? 1
             : 0;
}

// Short of saturation this never falls below the true distance: offsets of 30 and 40 give 70 - 15
// = 55 against 50.
std::int32_t ApproxDistance(IntPoint p, IntPoint q) {
  const std::int64_t dx = Absolute(std::int64_t{p.x} - q.x);
  const std::int64_t dy = Absolute(std::int64_t{p.y} - q.y);
  return SaturateToInt32(dx + dy - ((dx < dy ? dx : dy) >> 1));
}

// Clamping x and y separately yields the box's nearest point, provided that each minimum is at
// most its maximum.
std::int32_t RectDistance(const IntRect& box, IntPoint p) {
  IntPoint clamped = p;
  if (clamped.x < box.xmin) {
    clamped.x = box.xmin;
  } else if (clamped.x > box.xmax) {
    clamped.x = box.xmax;
  }
  if (clamped.y < box.ymin) {
    clamped.y = box.ymin;
  } else if (clamped.y > box.ymax) {
    clamped.y = box.ymax;
  }
  if (clamped == p) {
    return 0;
  }
  return PointDistance(clamped, p);
}

}  // namespace zelta
