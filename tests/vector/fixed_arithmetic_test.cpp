/*
 * Pins the rounding and overflow rules of the 16.16 fixed-point operations with tables of raw
 * words. Multiplication rounds halves up and wraps, while division rounds halves away from zero
 * and saturates, so the two must not be treated alike. The version with a chosen number of
 * fraction bits has its own table. The 64-bit division is first compared with the 32-bit one on
 * random operands and then tried on values that only it can take.
 */
#include "plugin/vector/fixed_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/vector/test_random.h"

namespace zelta {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// All three are raw words, so 0x10000 stands for 1.0. The multiplication and division tables share
// this type.
struct BinaryCase {
  std::int32_t x;
  std::int32_t y;
  std::int32_t expected;
};

TEST(MulFixedTest, RoundsHalvesUpAndWrapsWithoutSaturating) {
  // The product is rounded by adding one half and flooring: -3 × 0x8000 = -98304, plus 32768 is
  // -65536, which shifts down to -1.
  const BinaryCase cases[] = {
      {1, 0x8000, 1},              // +0.5 rounds up
      {-1, 0x8000, 0},             // -0.5 rounds up to zero
      {-3, 0x8000, -1},            // -1.5 rounds up to -1
      {-5, 0x4000, -1},            // -1.25
      {-7, 0x4000, -2},            // -1.75
      {0x18000, 0x18000, 0x24000},  // 1.5 × 1.5 = 2.25 exactly
      {-0x18000, 0x18000, -0x24000},
      {kFixedOne, 12345, 12345},
      {0x40000000, 0x20000, kMin},    // 2^31 wraps to -2^31
      {kMax, kMax, -0x10000},         // (2^46 - 2^16) mod 2^32
      {kMin, kMin, 0},                // 2^46 mod 2^32
      {kMin, kFixedOne, kMin},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(MulFixed(c.x, c.y), c.expected) << c.x << " * " << c.y;
  }
  // Fails the build if the function can no longer be evaluated at compile time.
  static_assert(MulFixed(1, 0x8000) == 1);
}

TEST(DivFixedTest, RoundsHalvesAwayFromZeroAndSaturates) {
  // The result is x × 65536 / y on raw operands. For 1 / 131072 that is exactly one half and gives
  // 1, while 131073 falls just below and gives 0. A zero divisor gives the limit with the sign of
  // x, and 0 / 0 counts as positive.
  const BinaryCase cases[] = {
      {1, 3, 21845},  // 65536 / 3 rounded down
      {2, 3, 43691},  // 131072 / 3 rounded up
      {-1, 2, -32768},
      {1, -2, -32768},
      {-1, -2, 32768},
      {1, 131072, 1},    // exactly one half: away from zero
      {-1, 131072, -1},
      {1, 131073, 0},
      {0, -5, 0},
      {5, 0, kMax},
      {-5, 0, kMin},
      {0, 0, kMax},
      {32767, 1, 32767 * 65536},
      {-32767, 1, -32767 * 65536},
      {32768, 1, kMax},       // integer part does not fit
      {-32768, 1, kMin},      // saturates although -32768.0 would fit
      {kMin, 1, kMin},
      {kMax, kFixedOne, kMax},        // largest quotient, not saturated
      {kMin, kFixedOne, kMin + 1},    // -2^31 counts as -(2^31 - 1)
      {kMin, kMin, kFixedOne},
      {kMin, kMax, -kFixedOne},
      {3, kMin, 0},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(DivFixed(c.x, c.y), c.expected) << c.x << " / " << c.y;
  }
}

TEST(DivFixedBitsTest, HonoursTheFractionBitCount) {
  struct Case {
    std::int32_t x;
    std::int32_t y;
    int bits;
    std::int32_t expected;
  };
  // The quotient is scaled by 2^bits: 1 / 3 with 20 bits is 1048576 / 3 = 349525.33, hence 349525.
  // With 0 bits it is plain rounded integer division.
  const Case cases[] = {
      {1, 2, 31, 0x40000000},
      {1, 1, 31, kMax},  // 1.0 does not fit 0.31
      {-1, 1, 31, kMin},
      {3, 2, 1, 3},
      {0x3FFFFFFF, 1, 1, 0x7FFFFFFE},
      {0x40000000, 1, 1, kMax},
      {7, 2, 0, 4},   // 3.5 away from zero
      {-7, 2, 0, -4},
      {1, 3, 20, 349525},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DivFixedBits(c.x, c.y, c.bits), c.expected)
        << c.x << " / " << c.y << " with " << c.bits << " bits";
  }
}

TEST(DivFixedWideTest, AgreesWithDivFixedOnThirtyTwoBitOperands) {
  testing::TestRandom random(7);
  for (int i = 0; i < 20000; ++i) {
    // Mix full-range values with small divisors so that both saturation and rounding occur.
    const std::int32_t x = random.Int32(kMin + 1, kMax);
    // Saturation needs |x| / |y| of about 32768, which 32-bit values reach only when the divisor
    // is at most about 65536, hence the narrow range in odd rounds. That range includes zero.
    const std::int32_t y = (i % 2 == 0) ? random.Int32(kMin + 1, kMax) : random.Int32(-70000, 70000);
    ASSERT_EQ(DivFixedWide(x, y), DivFixed(x, y)) << x << " / " << y;
  }
}

TEST(DivFixedWideTest, DividesOperandsBeyondThirtyTwoBits) {
  const std::int64_t twoTo40 = std::int64_t{1} << 40;
  const std::int64_t twoTo50 = std::int64_t{1} << 50;
  const std::int64_t twoTo23 = std::int64_t{1} << 23;
  // 2^40 / 2^33 = 2^7 = 128.
  EXPECT_EQ(DivFixedWide(twoTo40, std::int64_t{1} << 33), 128 * kFixedOne);
  EXPECT_EQ(DivFixedWide(-(std::int64_t{3} << 32), std::int64_t{1} << 32), -3 * kFixedOne);
  // Dividends whose scaled value exceeds 64 bits: long division, same rounding.
  EXPECT_EQ(DivFixedWide(twoTo50 + twoTo23, twoTo40), (1 << 26) + 1);
  // The dividend above adds 2^23, which is worth 2^23 × 2^16 / 2^40 = one half in the result and
  // rounds up. One less is just under a half and rounds down.
  EXPECT_EQ(DivFixedWide(twoTo50 + twoTo23 - 1, twoTo40), 1 << 26);
  EXPECT_EQ(DivFixedWide(-(twoTo50 + twoTo23), twoTo40), -((1 << 26) + 1));
  EXPECT_EQ(DivFixedWide(std::int64_t{1} << 33, 1), kMax);
  EXPECT_EQ(DivFixedWide(std::numeric_limits<std::int64_t>::min(), 3), kMin);
  EXPECT_EQ(DivFixedWide(7, 0), kMax);
}

}  // namespace
}  // namespace zelta
