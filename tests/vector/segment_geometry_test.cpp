/*
 * Pins down the integer geometry behind distances, crossings and midpoints. Fixed cases state
 * exact results, while random sweeps compare with a floating-point reference or with the same
 * shape at a larger scale. The sweeps draw from a seeded generator, so a failure repeats on the
 * next run. Several cases sit on the 32-bit limits, where a plain 32-bit subtraction would wrap.
 */
#include "plugin/vector/segment_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "plugin/vector/wide_integer.h"
#include "tests/vector/test_random.h"

namespace zelta {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Projects p onto the line as a fraction of a-b, clamps the fraction to 0..1 and measures to that
// point. Coordinates become doubles before the subtraction, since kMax - kMin does not fit 32
// bits. For a (0,0), b (100,0), p (-30,40) the fraction -0.3 becomes 0 and the distance is
// hypot(-30,40) = 50.
double TrueSegmentDistance(IntPoint a, IntPoint b, IntPoint p) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x;
  const double py = static_cast<double>(p.y) - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // A zero-length segment would divide 0 by 0 and give NaN; fraction 0 measures to a instead.
  double along = lengthSquared == 0.0 ? 0.0 : (px * dx + py * dy) / lengthSquared;
  along = std::fmin(1.0, std::fmax(0.0, along));
  return std::hypot(px - along * dx, py - along * dy);
}

TEST(PointSegmentDistanceTest, FindsTheNearestPointInEachCase) {
  struct Case {
    const char* name;
    IntPoint a;
    IntPoint b;
    IntPoint p;
    std::int32_t distance;
    IntPoint nearest;
  };
  // "nearly flat" is 640 wide and 10 high, beyond 32 to 1, so the gap is taken vertically at x =
  // 320: 50 - 5 = 45. The diagonal case is 100 / sqrt(2) = 70.7, rounded to 71. In "general,
  // shallow" the extents are 162 and 6, so the perpendicular is used: its foot (298.45, 56.13)
  // rounds to (298, 56), 12 units from P.
  const Case cases[] = {
      {"A = B", {10, 10}, {10, 10}, {13, 14}, 5, {10, 10}},
      {"A = B, P on it", {-4, 6}, {-4, 6}, {-4, 6}, 0, {-4, 6}},
      {"flat, inside", {0, 0}, {100, 0}, {50, 30}, 30, {50, 0}},
      {"flat, left of both ends", {100, 0}, {0, 0}, {-30, 40}, 50, {0, 0}},
      {"flat, right of both ends", {0, 0}, {100, 0}, {103, -4}, 5, {100, 0}},
      {"nearly flat, taken vertically", {0, 0}, {640, 10}, {320, 50}, 45, {320, 5}},
      {"steep, inside", {0, 100}, {0, 0}, {-40, 50}, 40, {0, 50}},
      {"steep, above the higher end", {0, 100}, {0, 0}, {3, 104}, 5, {0, 100}},
      {"steep, below the lower end", {7, 0}, {7, 90}, {7, -9}, 9, {7, 0}},
      {"general, diagonal", {0, 0}, {100, 100}, {0, 100}, 71, {50, 50}},
      {"general, clamped to the higher end", {0, 0}, {100, 100}, {130, 140}, 50, {100, 100}},
      {"general, clamped to the lower end", {100, 100}, {0, 0}, {-3, -4}, 5, {0, 0}},
      {"general, point on the line", {0, 0}, {300, 400}, {150, 200}, 0, {150, 200}},
      // A shallow chord: about 12.14 units off it, the foot rounded along the chord.
      {"general, shallow", {221, 59}, {383, 53}, {298, 44}, 12, {298, 56}},
      {"general, shallow, the other way", {383, 53}, {221, 59}, {298, 44}, 12, {298, 56}},
      {"general, steep", {59, 221}, {53, 383}, {44, 298}, 12, {56, 298}},
  };
  for (const Case& c : cases) {
    // Seeded with a point that no case expects, so an output left unwritten fails the comparison.
    IntPoint nearest{kMin, kMin};
    EXPECT_EQ(PointSegmentDistance(c.a, c.b, c.p, &nearest), c.distance) << c.name;
    EXPECT_EQ(nearest, c.nearest) << c.name;
    EXPECT_EQ(PointSegmentDistance(c.a, c.b, c.p), c.distance) << c.name << " without nearest";
  }
}

TEST(PointSegmentDistanceTest, StaysCloseToTheTrueDistanceForModerateSlopes) {
  testing::TestRandom random(3);
  for (int i = 0; i < 20000; ++i) {
    const IntPoint a{random.Int32(-100000, 100000), random.Int32(-100000, 100000)};
    const std::int32_t dx = random.Int32(-5000, 5000);
    // Slopes between 1/2 and 2 in magnitude keep the perpendicular's rounding small.
    const std::int32_t magnitude = std::abs(dx);
    // With |dx| = 100 this draws |dy| from 51 to 201. The added 1 keeps dy from being 0, so the
    // segment has a length even when dx is 0.
    const std::int32_t dy = (magnitude / 2 + 1 + random.Int32(0, magnitude + magnitude / 2)) *
                            (i % 2 == 0 ? 1 : -1);
    const IntPoint b{a.x + dx, a.y + dy};
    const IntPoint p{a.x + random.Int32(-8000, 8000), a.y + random.Int32(-8000, 8000)};
    const double expected = TrueSegmentDistance(a, b, p);
    // The allowance has a relative and a fixed part: a true distance of 8000 may be off by 4 + 3 =
    // 7 units.
    ASSERT_LE(std::fabs(PointSegmentDistance(a, b, p) - expected), expected * 0.0005 + 3.0)
        << a.x << "," << a.y << " " << b.x << "," << b.y << " " << p.x << "," << p.y;
  }
}

// Segments that take the perpendicular (neither extent 32 times the other), from a few
// units long to the whole coordinate range, and points up to 200 units from the segment,
// beyond its ends too: the rounded foot keeps the distance within one unit of the true one.
TEST(PointSegmentDistanceTest, SlantedSegmentsAreWithinOneUnitAtEveryScale) {
  testing::TestRandom random(11);
  int checked = 0;
  for (int bits = 3; bits <= 31; ++bits) {
    // Runs from 7 at 3 bits to kMax at 31 bits, so coordinates reach -kMax but not kMin.
    const std::int64_t extent = (std::int64_t{1} << bits) - 1;
    // The count carries over between scales, so the limit grows by 4000 accepted samples for each
    // bit width; rejected draws are simply drawn again.
    while (checked < (bits - 2) * 4000) {
      const IntPoint a{random.Int32(-extent, extent), random.Int32(-extent, extent)};
      const IntPoint b{random.Int32(-extent, extent), random.Int32(-extent, extent)};
      const std::int64_t width = std::abs(std::int64_t{b.x} - a.x);
      const std::int64_t height = std::abs(std::int64_t{b.y} - a.y);
      // The same split by shifts as in the shape rule above: a width of 3200 gives 100, so a
      // height of 99 is skipped and 100 is kept.
      if (width == 0 || height == 0 || (width >> 5) > height || (height >> 5) > width) continue;
      const double dx = static_cast<double>(b.x) - a.x;
      const double dy = static_cast<double>(b.y) - a.y;
      const double length = std::hypot(dx, dy);
      // Up to 200 units before a, or past b, so that clamping to the ends is covered as well as
      // the inside.
      const double along = static_cast<double>(random.Between(-200, 200)) +
                           length * static_cast<double>(random.Between(0, 1000)) / 1000;
      const double off = static_cast<double>(random.Between(-200, 200));
      // Steps along the unit direction (dx, dy) / length and sideways along its normal (-dy, dx) /
      // length. The reference distance is later taken from the rounded point, so this rounding
      // does not count as an error.
      const double x = std::round(a.x + (along * dx - off * dy) / length);
      const double y = std::round(a.y + (along * dy + off * dx) / length);
      // Converting a double outside the 32-bit range to an integer is undefined, so such points
      // are dropped before the cast.
      if (std::fabs(x) > kMax || std::fabs(y) > kMax) continue;
      const IntPoint p{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
      const double expected = TrueSegmentDistance(a, b, p);
      ASSERT_LE(std::fabs(PointSegmentDistance(a, b, p) - expected), 1.0)
          << a.x << "," << a.y << " " << b.x << "," << b.y << " " << p.x << "," << p.y;
      ++checked;
    }
  }
}

TEST(PointSegmentDistanceTest, HandlesCoordinatesAtTheLimits) {
  IntPoint nearest;
  EXPECT_EQ(PointSegmentDistance({kMin, 0}, {kMax, 0}, {0, 1000}, &nearest), 1000);
  EXPECT_EQ(nearest, (IntPoint{0, 0}));
  EXPECT_EQ(PointSegmentDistance({0, kMin}, {0, kMax}, {-77, 5}, &nearest), 77);
  EXPECT_EQ(nearest, (IntPoint{0, 5}));
  EXPECT_EQ(PointSegmentDistance({kMin, kMin}, {kMax, kMax}, {kMax, kMax}), 0);
  // Both differences are 2^32 - 1, so the true distance is beyond 32 bits and the result
  // saturates.
  EXPECT_EQ(PointSegmentDistance({kMin, kMin}, {kMin, kMin}, {kMax, kMax}), kMax);
}

TEST(IntersectSegmentsTest, ReportsCrossingsWithTheirParameters) {
  struct Case {
    const char* name;
    IntPoint a, b, c, d;
    int crossing;
    Fixed t;
    Fixed u;
  };
  // t runs along a-b and u along c-d, with kFixedOne at the far end; both ends belong to the
  // segment. In "third, truncated" the crossing is at 1 of 3, and 65536 / 3 = 21845.33 is cut to
  // 21845. Parallel, collinear and zero-length input counts as no crossing, even where the
  // segments share points.
  const Case cases[] = {
      {"X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, kFixedHalf, kFixedHalf},
      {"quarter along", {0, 0}, {40, 0}, {10, -5}, {10, 15}, 1, kFixedOne / 4, kFixedOne / 4},
      {"touching at ends", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 1, kFixedOne, 0},
      {"third, truncated", {0, 0}, {3, 0}, {1, -1}, {1, 1}, 1, 21845, kFixedHalf},
      {"lines cross beyond a-b", {0, 0}, {10, 0}, {20, -5}, {20, 5}, 0, 0, 0},
      {"lines cross beyond c-d", {0, 0}, {10, 0}, {5, 1}, {5, 9}, 0, 0, 0},
      {"parallel", {0, 0}, {10, 10}, {0, 1}, {10, 11}, 0, 0, 0},
      {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 0, 0, 0},
      {"degenerate", {3, 3}, {3, 3}, {0, 0}, {6, 6}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // No parameter of a crossing can be -7, so finding it afterwards proves that a miss leaves
    // both outputs untouched.
    Fixed t = -7;
    Fixed u = -7;
    EXPECT_EQ(IntersectSegments(c.a, c.b, c.c, c.d, t, u), c.crossing) << c.name;
    EXPECT_EQ(t, c.crossing ? c.t : -7) << c.name;
    EXPECT_EQ(u, c.crossing ? c.u : -7) << c.name;
  }
}

TEST(IntersectSegmentsTest, GivesTheSameParametersAtEveryScale) {
  // Scaling all four points by k multiplies every cross product by k^2, so the exact
  // parameters do not change: the 64-bit and the 128-bit paths must agree.
  testing::TestRandom random(5);
  int crossings = 0;
  for (int i = 0; i < 5000; ++i) {
    WidePoint points[4];
    for (WidePoint& point : points) {
      // Differences reach 6000. Scaled by 2^16, their products still fit 64 bits; at 2^28 a
      // difference is about 2^40.6 and a product about 2^81, which does not.
      point = WidePoint{random.Between(-3000, 3000), random.Between(-3000, 3000)};
    }
    Fixed t = 0;
    Fixed u = 0;
    const int crossing = IntersectSegments(points[0], points[1], points[2], points[3], t, u);
    crossings += crossing;
    for (const std::int64_t scale : {std::int64_t{1} << 16, std::int64_t{1} << 20, std::int64_t{1} << 28}) {
      WidePoint scaled[4];
      for (int k = 0; k < 4; ++k) {
        scaled[k] = WidePoint{points[k].x * scale, points[k].y * scale};
      }
      Fixed scaledT = 0;
      Fixed scaledU = 0;
      ASSERT_EQ(IntersectSegments(scaled[0], scaled[1], scaled[2], scaled[3], scaledT, scaledU),
                crossing);
      if (crossing != 0) {
        ASSERT_EQ(scaledT, t);
        ASSERT_EQ(scaledU, u);
      }
    }
  }
  // Without enough crossings the parameter comparisons above would hardly run and the test would
  // pass while proving little.
  EXPECT_GT(crossings, 500);
}

TEST(WideIntegerTest, MultipliesAndSubtractsExactly) {
  // Int128 lists the high 64 bits first and the low 64 bits second, in two's complement: -1 is all
  // ones in both halves, and subtracting 1 from {1, 0} borrows across the halves.
  const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  // (2^63 - 1)^2 = 2^126 - 2^64 + 1
  EXPECT_EQ(SignedProduct(largest, largest), (Int128{(std::uint64_t{1} << 62) - 1, 1}));
  EXPECT_EQ(SignedProduct(-largest, largest), Negate(Int128{(std::uint64_t{1} << 62) - 1, 1}));
  EXPECT_EQ(SignedProduct(-3, -5), (Int128{0, 15}));
  EXPECT_EQ(SignedProduct(-1, 1), (Int128{~std::uint64_t{0}, ~std::uint64_t{0}}));
  EXPECT_EQ(Subtract(Int128{1, 0}, Int128{0, 1}), (Int128{0, ~std::uint64_t{0}}));
  EXPECT_TRUE(IsNegative(Subtract(Int128{0, 1}, Int128{0, 2})));
  // The product is -2^80, whose magnitude is 2^16 in the high half.
  EXPECT_EQ(Magnitude(SignedProduct(std::int64_t{1} << 40, -(std::int64_t{1} << 40))),
            (Int128{std::uint64_t{1} << 16, 0}));
}

TEST(PointsNearlyEqualTest, ComparesEachCoordinateWithinTheTolerance) {
  // The tolerance is a box, inclusive at its edge: these points are 14.1 apart yet match at 10. A
  // tolerance of -1 rejects even identical points.
  EXPECT_EQ(PointsNearlyEqual({0, 0}, {10, -10}, 10), 1);
  EXPECT_EQ(PointsNearlyEqual({0, 0}, {11, 0}, 10), 0);
  EXPECT_EQ(PointsNearlyEqual({0, 0}, {0, -11}, 10), 0);
  EXPECT_EQ(PointsNearlyEqual({5, 5}, {5, 5}, 0), 1);
  EXPECT_EQ(PointsNearlyEqual({5, 5}, {5, 5}, -1), 0);
  // Far apart points whose 32-bit difference would wrap to a small value.
  EXPECT_EQ(PointsNearlyEqual({kMax, 0}, {kMin, 0}, 10), 0);
}

TEST(ApproxDistanceTest, SubtractsHalfTheSmallerComponent) {
  // The estimate is larger plus smaller minus half the smaller, halved downward: 4 + 3 - 1 = 6
  // where the true length is 5.
  EXPECT_EQ(ApproxDistance({0, 0}, {3, 4}), 3 + 4 - 1);
  EXPECT_EQ(ApproxDistance({10, 10}, {0, 0}), 15);
  EXPECT_EQ(ApproxDistance({0, 0}, {-7, 0}), 7);
  EXPECT_EQ(ApproxDistance({kMin, kMin}, {kMax, kMax}), kMax);
}

TEST(RectDistanceTest, IsZeroInsideAndTheDistanceToTheBoxOutside) {
  // The order is low x, high x, low y, high y, with the edges inside. Point (103, 54) is 3 past
  // the right edge and 4 past the other, hence 5.
  const IntRect box{0, 100, 0, 50};
  EXPECT_EQ(RectDistance(box, {50, 25}), 0);
  EXPECT_EQ(RectDistance(box, {100, 50}), 0);
  EXPECT_EQ(RectDistance(box, {0, 0}), 0);
  EXPECT_EQ(RectDistance(box, {-3, 25}), 3);
  EXPECT_EQ(RectDistance(box, {50, 57}), 7);
  EXPECT_EQ(RectDistance(box, {103, 54}), 5);
  EXPECT_EQ(RectDistance(box, {-30, -40}), 50);
}

TEST(FloorMidpointTest, RoundsTowardMinusInfinityWithoutOverflow) {
  // The sum of y is -3, and its half -1.5 goes down to -2, where truncating division would give
  // -1.
  EXPECT_EQ(FloorMidpoint({1, -1}, {2, -2}), (IntPoint{1, -2}));
  EXPECT_EQ(FloorMidpoint({kMax, kMin}, {kMax, kMin}), (IntPoint{kMax, kMin}));
  EXPECT_EQ(FloorMidpoint({kMax, kMin}, {kMin, kMax}), (IntPoint{-1, -1}));
}

}  // namespace
}  // namespace zelta
