/*
 * Checks how a cubic is turned into a chain of quadratic pieces within a given budget, and how a
 * cubic is halved. The simple shapes, such as retracted handles, flat curves and a gentle arc,
 * have a known single piece and are compared with it directly. Shapes that need splitting go
 * through ExpectWellFormed, which looks at the count, the shared ends and the form of straight
 * pieces instead of fixed coordinates. The random tests apply the same check to thousands of
 * cubics, up to the limits of 32-bit coordinates.
 */
#include "plugin/vector/cubic_to_quads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "plugin/vector/quadratic.h"
#include "plugin/vector/segment_geometry.h"
#include "tests/vector/test_random.h"

namespace zelta {
namespace {

constexpr int kMaxPieces = 8;
constexpr std::int32_t kTolerance = 10;
// A marker for slots that must stay unwritten. Its isLine of -99 is neither of the two values a
// piece may have, so a written piece cannot be mistaken for it.
const QuadCurve kUntouched{{-99, -99}, {-99, -99}, {-99, -99}, -99};

// The form a straight piece must have: isLine 1 and the control point at the floored midpoint, so
// (0, 0) to (1000, 500) has its control at (500, 250).
QuadCurve StraightEdge(IntPoint p0, IntPoint p1) {
  return QuadCurve{p0, FloorMidpoint(p0, p1), p1, 1};
}

// The invariants every approximation keeps, whatever the input.
void ExpectWellFormed(const CubicCurve& cubic, const QuadCurve* pieces, int count, int maxPieces) {
  // Must come before the accesses below, since a count of 0 would read pieces[-1]. A failed ASSERT
  // leaves only this helper, so callers that loop ask HasFailure() themselves.
  ASSERT_GE(count, 1);
  ASSERT_LE(count, maxPieces);
  EXPECT_EQ(pieces[0].p0, cubic.p0);
  EXPECT_EQ(pieces[count - 1].p1, cubic.p3);
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // The ends must be equal, not merely close, or the outline would have a gap.
      EXPECT_EQ(pieces[i].p0, pieces[i - 1].p1) << "piece " << i;
    }
    if (pieces[i].isLine != 0) {
      EXPECT_EQ(pieces[i].isLine, 1);
      EXPECT_EQ(pieces[i].control, FloorMidpoint(pieces[i].p0, pieces[i].p1)) << "piece " << i;
    } else {
      // Every piece has been offered for straightening.
      EXPECT_GT(PointSegmentDistance(pieces[i].p0, pieces[i].p1, pieces[i].control), 4);
    }
  }
}

TEST(SplitCubicHalfTest, SplitsAtFloorMidpoints) {
  // Negative and odd sums tell flooring from truncation: -3 + 0 halves to -2 here, where
  // truncation would give -1.
  const CubicCurve cubic{{-3, 0}, {0, 9}, {8, 9}, {11, -1}};
  CubicCurve left;
  CubicCurve right;
  SplitCubicHalf(cubic, left, right);
  // m01 (-2, 4), m12 (4, 9), m23 (9, 4), m012 (1, 6), m123 (6, 6), mid (3, 6)
  EXPECT_EQ(left, (CubicCurve{{-3, 0}, {-2, 4}, {1, 6}, {3, 6}}));
  EXPECT_EQ(right, (CubicCurve{{3, 6}, {6, 6}, {9, 4}, {11, -1}}));
  CubicCurve inPlace = cubic;
  // The input doubles as the right half, so the split must not overwrite a point it still needs.
  // The left half goes to a variable that is no longer used.
  SplitCubicHalf(inPlace, right, inPlace);
  EXPECT_EQ(inPlace, (CubicCurve{{3, 6}, {6, 6}, {9, 4}, {11, -1}}));
}

TEST(CubicToQuadsTest, BothHandlesRetractedGiveOneStraightEdge) {
  const CubicCurve cubic{{0, 0}, {0, 0}, {1000, 500}, {1000, 500}};
  QuadCurve out[kMaxPieces];
  ASSERT_EQ(CubicToQuads(cubic, out, kMaxPieces, kTolerance), 1);
  EXPECT_EQ(out[0], StraightEdge({0, 0}, {1000, 500}));
}

TEST(CubicToQuadsTest, OneRetractedHandleMakesTheOtherTheControlPoint) {
  QuadCurve out[kMaxPieces];
  // Start handle within the tolerance, long end handle: taken without any check.
  ASSERT_EQ(CubicToQuads(CubicCurve{{0, 0}, {5, -5}, {1000, 2000}, {1000, 0}}, out, kMaxPieces,
                         kTolerance),
            1);
  EXPECT_EQ(out[0], (QuadCurve{{0, 0}, {1000, 2000}, {1000, 0}, 0}));
  // The end handle is 10 away on each axis, just the tolerance, and still counts as retracted
  // although its straight-line distance is about 14.
  ASSERT_EQ(CubicToQuads(CubicCurve{{0, 0}, {-300, 700}, {990, 10}, {1000, 0}}, out, kMaxPieces,
                         kTolerance),
            1);
  EXPECT_EQ(out[0], (QuadCurve{{0, 0}, {-300, 700}, {1000, 0}, 0}));
}

TEST(CubicToQuadsTest, FlatCubicGivesOneStraightEdge) {
  QuadCurve out[kMaxPieces];
  // The handles lie 9 to either side of the chord, inside the tolerance of 10, so the S-shape is
  // dropped.
  ASSERT_EQ(CubicToQuads(CubicCurve{{0, 0}, {300, 9}, {700, -9}, {1000, 0}}, out, kMaxPieces,
                         kTolerance),
            1);
  EXPECT_EQ(out[0], StraightEdge({0, 0}, {1000, 0}));
}

TEST(CubicToQuadsTest, GentleArcBecomesTheTangentIntersectionQuad) {
  // Symmetric arc whose tangents meet at (500, 300): one quad passes near its midpoint.
  const CubicCurve arc{{0, 0}, {333, 200}, {667, 200}, {1000, 0}};
  QuadCurve out[kMaxPieces];
  ASSERT_EQ(CubicToQuads(arc, out, kMaxPieces, kTolerance), 1);
  EXPECT_EQ(out[0].isLine, 0);
  EXPECT_EQ(out[0].p0, arc.p0);
  EXPECT_EQ(out[0].p1, arc.p3);
  EXPECT_NEAR(out[0].control.x, 500, 1);
  EXPECT_NEAR(out[0].control.y, 300, 1);
}

TEST(CubicToQuadsTest, ParallelTangentsAreSplit) {
  // Both end tangents are vertical and never meet, so there is no intersection to use as a control
  // point.
  const CubicCurve arch{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
  QuadCurve out[kMaxPieces];
  const int count = CubicToQuads(arch, out, kMaxPieces, kTolerance);
  EXPECT_GE(count, 2);
  ExpectWellFormed(arch, out, count, kMaxPieces);
  EXPECT_EQ(out[0].isLine, 0);
}

TEST(CubicToQuadsTest, SShapeIsSplitAndWithBudgetOneIsAStraightEdge) {
  const CubicCurve sShape{{0, 0}, {300, 1000}, {600, -1000}, {1000, 0}};
  QuadCurve out[kMaxPieces];
  const int count = CubicToQuads(sShape, out, kMaxPieces, kTolerance);
  EXPECT_GE(count, 2);
  ExpectWellFormed(sShape, out, count, kMaxPieces);

  // The second slot lies beyond the budget of 1 and shows whether anything was written there. With
  // no split allowed, the S-shape falls back to its chord.
  QuadCurve single[2] = {kUntouched, kUntouched};
  ASSERT_EQ(CubicToQuads(sShape, single, 1, kTolerance), 1);
  EXPECT_EQ(single[0], StraightEdge({0, 0}, {1000, 0}));
  EXPECT_EQ(single[1], kUntouched);
}

TEST(CubicToQuadsTest, NoBudgetWritesNothing) {
  QuadCurve out[1] = {kUntouched};
  // With any budget this cubic would give one straight edge, so the 0 comes from the budget alone.
  EXPECT_EQ(CubicToQuads(CubicCurve{{0, 0}, {0, 0}, {5, 5}, {5, 5}}, out, 0, kTolerance), 0);
  EXPECT_EQ(CubicToQuads(CubicCurve{{0, 0}, {0, 0}, {5, 5}, {5, 5}}, out, -3, kTolerance), 0);
  EXPECT_EQ(out[0], kUntouched);
}

TEST(CubicToQuadsTest, QuarterCircleStaysCloseToTheCircle) {
  // Radius 100000 with the usual handle length 0.5523 r; the cubic itself is within 0.03%.
  const std::int32_t radius = 100000;
  const std::int32_t handle = 55228;
  const CubicCurve quarter{{radius, 0}, {radius, handle}, {handle, radius}, {0, radius}};
  QuadCurve out[kMaxPieces];
  const int count = CubicToQuads(quarter, out, kMaxPieces, kTolerance);
  ExpectWellFormed(quarter, out, count, kMaxPieces);
  double worst = 0.0;
  for (int i = 0; i < count; ++i) {
    // Steps of 1/64 give 65 samples for each piece, both ends included.
    for (Fixed t = 0; t <= kFixedOne; t += 1024) {
      const IntPoint p = QuadPointAt(out[i], t);
      worst = std::fmax(worst, std::fabs(std::hypot(p.x, p.y) - radius));
    }
  }
  // The second term is 100000 × 0.0003 = 30, so a sample may be up to 60 units off the circle.
  EXPECT_LT(worst, 30.0 + radius * 0.0003);
}

TEST(CubicToQuadsTest, RandomCubicsKeepTheBudgetAndShareTheirEnds) {
  testing::TestRandom random(23);
  for (int i = 0; i < 4000; ++i) {
    // Every fourth cubic is small. Odd rounds keep the handles within 1/50 of the range, which
    // gives gentle curves; even rounds let them reach as far as the range itself, which gives
    // loops and S-shapes.
    const std::int32_t range = (i % 4 == 0) ? 2000 : 2000000;
    const std::int32_t handleRange = (i % 2 == 0) ? range : range / 50;
    const IntPoint p0{random.Int32(-range, range), random.Int32(-range, range)};
    const IntPoint p3{random.Int32(-range, range), random.Int32(-range, range)};
    const CubicCurve cubic{
        p0,
        {p0.x + random.Int32(-handleRange, handleRange), p0.y + random.Int32(-handleRange, handleRange)},
        {p3.x + random.Int32(-handleRange, handleRange), p3.y + random.Int32(-handleRange, handleRange)},
        p3};
    // Runs through the budgets 1 to 8 in turn.
    const int maxPieces = 1 + i % kMaxPieces;
    // One slot more than the largest budget, so that out[maxPieces] exists even when the budget is
    // 8.
    QuadCurve out[kMaxPieces + 1];
    out[maxPieces] = kUntouched;
    const int count = CubicToQuads(cubic, out, maxPieces, kTolerance);
    ExpectWellFormed(cubic, out, count, maxPieces);
    ASSERT_EQ(out[maxPieces], kUntouched) << "wrote past the budget";
    // Stops at the first bad cubic and names its index, instead of repeating the failure for
    // thousands of others.
    if (::testing::Test::HasFailure()) {
      FAIL() << "cubic " << i;
    }
  }
}

TEST(CubicToQuadsTest, CoordinatesAtTheLimitsStayWellFormed) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  testing::TestRandom random(29);
  for (int i = 0; i < 2000; ++i) {
    CubicCurve cubic;
    // Two such coordinates can differ by almost 2^32, which does not fit 32 bits, so the ends and
    // midpoints come out right only if the conversion computes in something wider.
    for (IntPoint* point : {&cubic.p0, &cubic.c1, &cubic.c2, &cubic.p3}) {
      *point = IntPoint{random.Int32(kMin, kMax), random.Int32(kMin, kMax)};
    }
    QuadCurve out[kMaxPieces];
    const int count = CubicToQuads(cubic, out, kMaxPieces, kTolerance);
    ExpectWellFormed(cubic, out, count, kMaxPieces);
    if (::testing::Test::HasFailure()) {
      FAIL() << "cubic " << i;
    }
  }
}

}  // namespace
}  // namespace zelta
