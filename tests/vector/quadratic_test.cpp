#include "plugin/vector/quadratic.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "plugin/vector/segment_geometry.h"
#include "plugin/vector/vector_length.h"
#include "tests/vector/test_random.h"

namespace zelta {
namespace {

constexpr Fixed kNone = -kFixedOne;
const QuadCurve kArch{{0, 0}, {100, 200}, {200, 0}, 0};

TEST(QuadPointAtTest, EvaluatesTheCurve) {
  EXPECT_EQ(QuadPointAt(kArch, 0), (IntPoint{0, 0}));
  EXPECT_EQ(QuadPointAt(kArch, kFixedOne), (IntPoint{200, 0}));
  EXPECT_EQ(QuadPointAt(kArch, kFixedHalf), (IntPoint{100, 100}));
  EXPECT_EQ(QuadPointAt(kArch, kFixedOne / 4), (IntPoint{50, 75}));
  EXPECT_EQ(QuadPointAt(kArch, 3 * kFixedOne / 4), (IntPoint{150, 75}));
  // At one half the sum is divided by 4 truncating toward zero: -3 / 4 is 0, not -1.
  const QuadCurve negative{{-1, -5}, {0, -6}, {-2, -7}, 0};
  EXPECT_EQ(QuadPointAt(negative, kFixedHalf), (IntPoint{0, -6}));
  // Parameters outside the curve are held at its ends.
  EXPECT_EQ(QuadPointAt(kArch, -kFixedOne), (IntPoint{0, 0}));
  EXPECT_EQ(QuadPointAt(kArch, 0x7FFFFFFF), (IntPoint{200, 0}));
  // Coordinates near the 32-bit limits do not overflow.
  const QuadCurve wide{{-2147483647, 0}, {2147483647, 0}, {-2147483647, 0}, 0};
  EXPECT_EQ(QuadPointAt(wide, kFixedHalf).x, 0);
  EXPECT_EQ(QuadPointAt(wide, kFixedOne / 4).x, -536870913);  // true value -536870911.75
}

TEST(QuadIsFlatTest, ComparesTheMidpointStrictlyWithTheTolerance) {
  const QuadCurve shallow{{0, 0}, {50, 4}, {100, 0}, 0};  // midpoint (50, 2)
  EXPECT_EQ(QuadIsFlat(shallow, 3), 1);
  EXPECT_EQ(QuadIsFlat(shallow, 2), 0);
  EXPECT_EQ(QuadIsFlat(kArch, 2), 0);
  EXPECT_EQ(QuadIsFlat(QuadCurve{{0, 0}, {50, 0}, {100, 0}, 1}, 1), 1);
}

TEST(SplitQuadHalfTest, SplitsAtFloorMidpointsAndKeepsIsLine) {
  const QuadCurve quad{{-3, 0}, {0, 7}, {4, -1}, 0};
  QuadCurve left;
  QuadCurve right;
  SplitQuadHalf(quad, left, right);
  // lc = (-2, 3), rc = (2, 3), mid = (0, 3)
  EXPECT_EQ(left, (QuadCurve{{-3, 0}, {-2, 3}, {0, 3}, 0}));
  EXPECT_EQ(right, (QuadCurve{{0, 3}, {2, 3}, {4, -1}, 0}));

  const QuadCurve line{{0, 0}, {5, 5}, {10, 10}, 1};
  SplitQuadHalf(line, left, right);
  EXPECT_EQ(left.isLine, 1);
  EXPECT_EQ(right.isLine, 1);
  EXPECT_EQ(left.p1, right.p0);

  // The input may also receive either half.
  QuadCurve inPlace = quad;
  SplitQuadHalf(inPlace, inPlace, right);
  EXPECT_EQ(inPlace, (QuadCurve{{-3, 0}, {-2, 3}, {0, 3}, 0}));
  EXPECT_EQ(right, (QuadCurve{{0, 3}, {2, 3}, {4, -1}, 0}));
}

TEST(StraightenQuadTest, StraightensOnlyWithinFourOfTheChord) {
  QuadCurve nearChord{{0, 0}, {37, 4}, {101, 1}, 0};
  StraightenQuad(nearChord);
  EXPECT_EQ(nearChord, (QuadCurve{{0, 0}, {50, 0}, {101, 1}, 1}));

  const QuadCurve offChord{{0, 0}, {50, 5}, {100, 0}, 0};
  QuadCurve kept = offChord;
  StraightenQuad(kept);
  EXPECT_EQ(kept, offChord);

  QuadCurve negative{{-5, -5}, {-6, -6}, {-8, -8}, 0};
  StraightenQuad(negative);
  EXPECT_EQ(negative, (QuadCurve{{-5, -5}, {-7, -7}, {-8, -8}, 1}));
}

TEST(QuadBulgeAndControlBoxTest, IgnoreTheControlPointOfStraightEdges) {
  EXPECT_EQ(QuadBulge(kArch), 200);
  EXPECT_EQ(QuadBulge(QuadCurve{{0, 0}, {30, 40}, {0, 0}, 0}), 30 + 40 - 15);
  EXPECT_EQ(QuadBulge(QuadCurve{{0, 0}, {100, 200}, {200, 0}, 1}), 0);
  EXPECT_EQ(ControlBox(kArch), (IntRect{0, 200, 0, 200}));
  EXPECT_EQ(ControlBox(QuadCurve{{10, -5}, {-40, 90}, {-20, 7}, 0}), (IntRect{-40, 10, -5, 90}));
  EXPECT_EQ(ControlBox(QuadCurve{{10, -5}, {-40, 90}, {-20, 7}, 1}), (IntRect{-20, 10, -5, 7}));
}

TEST(NearestParamOnQuadTest, StraightEdgeAcceptsOnlyDistancesBelowTheTolerance) {
  const QuadCurve edge{{0, 0}, {50, 0}, {100, 0}, 1};
  IntPoint nearest{-1, -1};
  EXPECT_EQ(NearestParamOnQuad(edge, {50, 10}, 10, &nearest), kNone);
  EXPECT_EQ(nearest, (IntPoint{-1, -1}));
  EXPECT_EQ(NearestParamOnQuad(edge, {50, 10}, 11, &nearest), kFixedHalf);
  EXPECT_EQ(nearest, (IntPoint{50, 0}));
  EXPECT_EQ(NearestParamOnQuad(edge, {25, -3}, 4, nullptr), kFixedOne / 4);
  EXPECT_EQ(NearestParamOnQuad(edge, {100, 0}, 1, nullptr), kFixedOne);
}

TEST(NearestParamOnQuadTest, ZeroLengthChordsGiveTheStartOfTheirRange) {
  // A ratio over a zero chord length would saturate to 32768.0 and leave the curve.
  const QuadCurve dot{{40, 40}, {40, 40}, {40, 40}, 1};
  IntPoint nearest;
  EXPECT_EQ(NearestParamOnQuad(dot, {43, 44}, 6, &nearest), 0);
  EXPECT_EQ(nearest, (IntPoint{40, 40}));
  EXPECT_EQ(NearestParamOnQuad(dot, {43, 44}, 5, &nearest), kNone);
  // A tiny closed curve is a single leaf whose chord is a point.
  const QuadCurve loop{{0, 0}, {3, 0}, {0, 0}, 0};
  EXPECT_EQ(NearestParamOnQuad(loop, {1, 0}, 5, &nearest), 0);
  EXPECT_EQ(nearest, (IntPoint{0, 0}));
}

TEST(NearestParamOnQuadTest, FindsPointsOnTheCurve) {
  const QuadCurve curve{{0, 0}, {5000, 10000}, {10000, 0}, 0};
  IntPoint nearest;
  EXPECT_NEAR(NearestParamOnQuad(curve, {5000, 5000}, 10, &nearest), kFixedHalf, 8);
  EXPECT_LE(PointDistance(nearest, {5000, 5000}), 2);
  EXPECT_EQ(NearestParamOnQuad(curve, {5000, 5020}, 10, &nearest), kNone);
  EXPECT_EQ(NearestParamOnQuad(curve, {0, 0}, 3, &nearest), 0);
  for (Fixed t = 0; t <= kFixedOne; t += 1111) {
    const IntPoint onCurve = QuadPointAt(curve, t);
    const Fixed found = NearestParamOnQuad(curve, onCurve, 5, &nearest);
    ASSERT_NE(found, kNone) << "t = " << t;
    EXPECT_NEAR(found, t, 60) << "t = " << t;  // well under 0.001
    EXPECT_LT(PointDistance(nearest, onCurve), 5) << "t = " << t;
  }
}

TEST(NearestParamOnQuadTest, ParametersStayOnTheCurveForAnyInput) {
  testing::TestRandom random(17);
  int found = 0;
  for (int i = 0; i < 3000; ++i) {
    // Small curves make the search reach pieces whose chords shrink to a point.
    const std::int32_t size = (i % 3 == 0) ? 8 : 3000;
    const QuadCurve quad{{random.Int32(-size, size), random.Int32(-size, size)},
                         {random.Int32(-size, size), random.Int32(-size, size)},
                         {random.Int32(-size, size), random.Int32(-size, size)},
                         0};
    const IntPoint target{random.Int32(-size, size), random.Int32(-size, size)};
    const std::int32_t tolerance = random.Int32(1, size / 2);
    IntPoint nearest;
    const Fixed parameter = NearestParamOnQuad(quad, target, tolerance, &nearest);
    if (parameter == kNone) {
      continue;
    }
    ++found;
    // Rounding on chords a few units long may put the parameter a little past the end, but
    // never far: a zero-length chord must not turn into a saturated ratio.
    ASSERT_GE(parameter, 0);
    ASSERT_LE(parameter, 2 * kFixedOne);
  }
  EXPECT_GT(found, 300);
}

}  // namespace
}  // namespace zelta
