/*
 * Checks vector lengths, point distances and power-of-two scaling on 32-bit points. Lengths are
 * allowed a small relative error but must saturate at the 32-bit maximum, whereas left shifts are
 * expected to wrap.
 */
#include "plugin/vector/vector_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/vector/test_random.h"

namespace zelta {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(VectorLengthTest, GivesTheListedLengths) {
  struct Case {
    IntPoint v;
    std::int32_t length;
  };
  // 1000 * sqrt(2) = 1414.2 is expected as 1414. On an axis the length is exact up to kMax itself,
  // while kMin has length 2^31, one too many.
  const Case cases[] = {
      {{3, 4}, 5},        {{300, 400}, 500},      {{1000, 1000}, 1414},  {{-7, 0}, 7},
      {{0, 0}, 0},        {{0, -123456}, 123456}, {{kMax, 0}, kMax},     {{0, kMin + 1}, kMax},
      {{-4, -3}, 5},      {{3 * kFixedOne, 4 * kFixedOne}, 5 * kFixedOne},
      // 2^31 and beyond saturate instead of wrapping to a negative length.
      {{kMin, 0}, kMax},  {{kMax, kMax}, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VectorLength(c.v), c.length) << c.v.x << ", " << c.v.y;
  }
}

TEST(VectorLengthTest, RelativeErrorStaysBelowFiveHundredthsOfAPercent) {
  testing::TestRandom random(11);
  for (int i = 0; i < 50000; ++i) {
    // Even both components at 10^9 give a length of about 1.414 * 10^9, so saturation does not
    // enter the comparison.
    const IntPoint v{random.Int32(-1000000000, 1000000000), random.Int32(-1000000000, 1000000000)};
    const double expected = std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
    // The final rounding to an integer adds up to half a unit.
    ASSERT_LE(std::fabs(VectorLength(v) - expected), expected * 0.0005 + 0.5) << v.x << ", " << v.y;
  }
}

TEST(PointDistanceTest, MeasuresDifferencesBeyondThirtyTwoBits) {
  EXPECT_EQ(PointDistance({10, 20}, {13, 24}), 5);
  EXPECT_EQ(PointDistance({13, 24}, {10, 20}), 5);
  EXPECT_EQ(PointDistance({-1000000000, 0}, {1000000000, 0}), 2000000000);
  // The difference does not fit 32 bits: the distance saturates rather than wraps.
  EXPECT_EQ(PointDistance({kMin, 0}, {kMax, 0}), kMax);
  EXPECT_EQ(PointDistance({kMin, kMin}, {kMin, kMin}), 0);
}

TEST(ShiftPointTest, ScalesByPowersOfTwoRoundingHalvesUp) {
  struct Case {
    IntPoint p;
    int n;
    IntPoint expected;
  };
  // A negative n divides by 2^-n. At -31 kMax is just under 1 and rounds to 1. At -32 it is just
  // under one half and gives 0, and kMin is exactly -0.5, which rounds up to 0 as well.
  const Case cases[] = {
      {{3, -3}, 2, {12, -12}},
      {{5, -5}, -1, {3, -2}},   // 2.5 → 3, -2.5 → -2
      {{6, -6}, -2, {2, -1}},   // 1.5 → 2, -1.5 → -1
      {{-7, 7}, -3, {-1, 1}},
      {{kMax, kMin}, -31, {1, -1}},
      {{kMax, kMin}, -32, {0, 0}},
      {{0x40000000, -0x40000000}, 1, {kMin, kMin}},  // left shifts wrap
      {{1, -1}, 40, {0, 0}},
      {{9, 9}, 0, {9, 9}},
  };
  for (const Case& c : cases) {
    IntPoint out{12345, 12345};
    ShiftPoint(c.p, c.n, out);
    EXPECT_EQ(out, c.expected) << c.p.x << ", " << c.p.y << " by " << c.n;
  }
  IntPoint same{20, -20};
  // Input and output may be the same point.
  ShiftPoint(same, -2, same);
  EXPECT_EQ(same, (IntPoint{5, -5}));
}

}  // namespace
}  // namespace zelta
