/*
 * Checks the constant tables against values recomputed in long double or exact integer arithmetic,
 * so a mistyped entry is reported by its index. A few entries are also stated literally, which
 * guards against an error shared by table and formula.
 */
#include "plugin/vector/trig_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace zelta {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

TEST(SineTableTest, EntriesAreTheFlooredSineInOnePointThirtyOne) {
  EXPECT_EQ(SineTable[0], 0u);
  EXPECT_EQ(SineTable[1], 9370135u);
  // Entries are a quarter of a degree apart: index 120 is 30 degrees and index 360 is 90.
  EXPECT_EQ(SineTable[120], 1073741823u);  // sin 30° = 0.5 lands one below 2^30
  EXPECT_EQ(SineTable[360], 0x80000000u);
  for (std::size_t i = 0; i < SineTable.size(); ++i) {
    const long double scaled =
        std::sin(static_cast<long double>(i) / 4.0L * kPi / 180.0L) * 2147483648.0L;
    const long double nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) < 1e-6L) {
      // An exact value (0, 1/2, 1): the floor of a rounded sine may fall on either side.
      EXPECT_TRUE(SineTable[i] == static_cast<std::uint32_t>(nearest) ||
                  SineTable[i] == static_cast<std::uint32_t>(nearest) - 1)
          << "entry " << i;
    } else {
      EXPECT_EQ(SineTable[i], static_cast<std::uint32_t>(std::floor(scaled))) << "entry " << i;
    }
  }
  // The sine keeps rising to 90 degrees and falls after it.
  for (std::size_t i = 1; i <= 360; ++i) {
    EXPECT_GT(SineTable[i], SineTable[i - 1]) << "entry " << i;
  }
  EXPECT_LT(SineTable[361], SineTable[360]);
}

TEST(HypotTableTest, EntriesAreTheRoundedHypotenuseInTwelvePointTwenty) {
  EXPECT_EQ(HypotTable[0], 1048576);
  EXPECT_EQ(HypotTable[32], 1172344);
  EXPECT_EQ(HypotTable[48], 1310720);
  EXPECT_EQ(HypotTable[64], 1482910);
  // Entry 65 lies past ratio 1 and repeats entry 64, so the formula check below stops at 64.
  EXPECT_EQ(HypotTable[65], HypotTable[64]);
  for (int i = 0; i <= 64; ++i) {
    const long double ratio = static_cast<long double>(i) / 64.0L;
    // Entry 48 stands for ratio 0.75: sqrt(1.5625) = 1.25, times 2^20 gives 1310720.
    const long double scaled = std::sqrt(1.0L + ratio * ratio) * 1048576.0L;
    EXPECT_EQ(HypotTable[static_cast<std::size_t>(i)], static_cast<std::int32_t>(std::llround(scaled)))
        << "entry " << i;
  }
}

TEST(AtanPolynomialTableTest, NodesAreTheFlooredValuesInSevenPointTwentyFive) {
  // Node values as exact fractions numerator / denominator.
  const std::int64_t numerators[] = {9, 7, 5, 3, 1, 1, 1, 5, 1, 0};
  const std::int64_t denominators[] = {10, 10, 10, 10, 10, 100, 1000, 10000, 10000, 1};
  ASSERT_EQ(AtanPolynomialSteps.size(), 10u);
  for (std::size_t i = 0; i < AtanPolynomialSteps.size(); ++i) {
    // Multiplying before dividing keeps the fraction until the last step: 0.9 becomes 301989888 /
    // 10, floored to 30198988.
    EXPECT_EQ(AtanPolynomialSteps[i].node, (numerators[i] << 25) / denominators[i]) << "step " << i;
  }
  EXPECT_EQ(AtanPolynomialStart, -30088283);
  EXPECT_EQ(AtanPolynomialSteps[8].coefficient, 1922527331);  // about 180/pi
  EXPECT_EQ(AtanPolynomialSteps[9].coefficient, 0);
}

}  // namespace
}  // namespace zelta
