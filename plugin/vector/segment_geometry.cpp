#include "plugin/vector/segment_geometry.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/vector_length.h"
#include "plugin/vector/wide_integer.h"

namespace zelta {
namespace {

constexpr std::int64_t Absolute(std::int64_t value) { return value < 0 ? -value : value; }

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
  const std::int64_t offset =
      MulFixedUnwrapped(std::int64_t{p.x} - low.x, DivFixedWide(dy, dx));
  return IntPoint{p.x, SaturateToInt32(low.y + offset)};
}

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

// Foot of the perpendicular from p on the line a-b (slope between 1/64 and 64 in
// magnitude), clamped to the segment by its x coordinate.
IntPoint NearestOnSlantedSegment(IntPoint a, IntPoint b, IntPoint p, std::int64_t dx,
                                 std::int64_t dy) {
  const Fixed slope = DivFixedWide(dy, dx);
  const Fixed inverseSlope = DivFixedWide(dx, dy);
  // The perpendicular is y = -inverseSlope·x + perpendicularOffset, the line
  // y = slope·x + lineOffset.
  const std::int64_t perpendicularOffset = p.y + MulFixedUnwrapped(inverseSlope, p.x);
  const std::int64_t lineOffset = a.y - MulFixedUnwrapped(slope, a.x);
  const std::int32_t footX = DivFixedWide(perpendicularOffset - lineOffset,
                                          std::int64_t{inverseSlope} + slope);
  const IntPoint& low = a.x < b.x ? a : b;
  const IntPoint& high = a.x < b.x ? b : a;
  if (footX < low.x) {
    return low;
  }
  if (footX > high.x) {
    return high;
  }
  const std::int64_t footY = perpendicularOffset + MulFixedUnwrapped(-std::int64_t{inverseSlope}, footX);
  return IntPoint{footX, SaturateToInt32(footY)};
}

// Whether numerator / denominator lies in [0, 1], ends included.
bool InUnitRange(std::int64_t numerator, std::int64_t denominator) {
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

std::int32_t ApproxDistance(IntPoint p, IntPoint q) {
  const std::int64_t dx = Absolute(std::int64_t{p.x} - q.x);
  const std::int64_t dy = Absolute(std::int64_t{p.y} - q.y);
  return SaturateToInt32(dx + dy - ((dx < dy ? dx : dy) >> 1));
}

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
