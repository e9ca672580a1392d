/*
 * Compares the fixed-point sine, cosine and arc tangent functions with the standard library's
 * results, converted to degrees. Fixed cases demand exact values at notable angles, and sweeps
 * bound the error between them. The last two arguments of these functions are the fraction bits of
 * the input and of the result, mostly 16 and 16.
 */
#include "plugin/vector/trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelta {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int32_t kDegree = kFixedOne;

double ToDouble(std::int32_t fixed) { return fixed / 65536.0; }

TEST(SineCosineTest, GivesExactValuesAtTheListedAngles) {
  struct Case {
    std::int32_t degrees;
    std::int32_t sine;
    std::int32_t cosine;
  };
  // cos 30 degrees is 0.8660254 * 65536 = 56755.84, expected as 56756. Negative angles and whole
  // extra turns must reduce to the same values.
  const Case cases[] = {
      {0, 0, kFixedOne},          {30, 0x8000, 56756},      {90, kFixedOne, 0},
      {180, 0, -kFixedOne},       {270, -kFixedOne, 0},     {360, 0, kFixedOne},
      {720, 0, kFixedOne},        {-360, 0, kFixedOne},     {-720, 0, kFixedOne},
      {-30, -0x8000, 56756},      {-90, -kFixedOne, 0},     {150, 0x8000, -56756},
      {210, -0x8000, -56756},     {330, -0x8000, 56756},    {390, 0x8000, 56756},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinDegrees(c.degrees * kDegree, 16, 16), c.sine) << "sin " << c.degrees;
    EXPECT_EQ(CosDegrees(c.degrees * kDegree, 16, 16), c.cosine) << "cos " << c.degrees;
  }
}

TEST(SineCosineTest, StayWithinOneUnitOfTheTrueValues) {
  // The step is about 0.015 degrees. Being odd, it shares no factor with 65536, so the low
  // fraction bits keep changing along the sweep.
  for (std::int64_t angle = -720LL * kDegree; angle <= 720LL * kDegree; angle += 977) {
    const double radians = ToDouble(static_cast<std::int32_t>(angle)) * kPi / 180.0;
    const auto fixedAngle = static_cast<std::int32_t>(angle);
    ASSERT_LE(std::fabs(SinDegrees(fixedAngle, 16, 16) - std::sin(radians) * 65536.0), 1.0)
        << "sin at raw " << angle;
    ASSERT_LE(std::fabs(CosDegrees(fixedAngle, 16, 16) - std::cos(radians) * 65536.0), 1.0)
        << "cos at raw " << angle;
  }
}

TEST(SineCosineTest, TakeOtherFixedPointFormats) {
  // Angle with 8 fraction bits, result with 30 and with 0.
  EXPECT_EQ(SinDegrees(90 << 8, 8, 30), 1 << 30);
  EXPECT_EQ(SinDegrees(30 << 8, 8, 30), 1 << 29);
  EXPECT_EQ(CosDegrees(60 << 2, 2, 16), 0x8000);
  EXPECT_EQ(CosDegrees(180 << 20, 20, 0), -1);
  // Far outside one turn: normalised without overflow.
  const std::int32_t extreme = std::numeric_limits<std::int32_t>::min();
  const double radians = ToDouble(extreme) * kPi / 180.0;
  EXPECT_LE(std::fabs(SinDegrees(extreme, 16, 16) - std::sin(radians) * 65536.0), 1.0);
}

TEST(AtanTest, PolynomialGivesFortyFiveDegreesAtOneExactly) {
  EXPECT_EQ(AtanPolynomial(kFixedOne, 16, 16), 45 * kDegree);
  EXPECT_EQ(AtanPolynomial(0, 16, 16), 0);
  // With 25 fraction bits 45 degrees is 1509949440, still inside 32 bits.
  EXPECT_EQ(AtanPolynomial(1 << 25, 25, 25), 45 << 25);
}

TEST(AtanTest, ErrorStaysWithinTheBounds) {
  double worstPolynomial = 0.0;
  for (std::int32_t t = 0; t <= kFixedOne; t += 7) {
    const double expected = std::atan(ToDouble(t)) * 180.0 / kPi;
    worstPolynomial = std::fmax(worstPolynomial, std::fabs(ToDouble(AtanPolynomial(t, 16, 16)) - expected));
  }
  EXPECT_LT(worstPolynomial, 0.00021);
  double worstLarge = 0.0;
  // Steps grow with t to cover the range up to nearly 32768 in few samples. The 64-bit counter is
  // needed: t * 1009 overflows 32 bits, and the loop ends when t passes the 32-bit maximum.
  for (std::int64_t t = kFixedOne; t <= std::numeric_limits<std::int32_t>::max(); t = t * 1009 / 1000 + 13) {
    const auto fixedT = static_cast<std::int32_t>(t);
    const double expected = std::atan(ToDouble(fixedT)) * 180.0 / kPi;
    worstLarge = std::fmax(worstLarge, std::fabs(ToDouble(AtanDegrees(fixedT, 16, 16)) - expected));
    EXPECT_EQ(AtanDegrees(-fixedT, 16, 16), -AtanDegrees(fixedT, 16, 16));
  }
  EXPECT_LT(worstLarge, 0.0005);
}

TEST(AtanTest, ArcTangentOfTheMostNegativeValueIsNearMinusNinety) {
  // The input is -32768.0, whose positive counterpart does not fit 32 bits. The expected angle is
  // about -89.99825 degrees.
  const std::int32_t result = AtanDegrees(std::numeric_limits<std::int32_t>::min(), 16, 16);
  EXPECT_NEAR(ToDouble(result), -90.0 + std::atan(1.0 / 32768.0) * 180.0 / kPi, 0.0005);
}

TEST(Atan2Test, CoversAllQuadrantsAndTheAxes) {
  struct Case {
    std::int32_t y;
    std::int32_t x;
    double degrees;
  };
  // Arguments are y, then x. With x = 0 the result is 90 degrees for y of 0 or more and -90 below,
  // so (0, 0) gives 90 and not the 0 of std::atan2.
  const Case cases[] = {
      {kFixedOne, kFixedOne, 45.0},    {kFixedOne, 2 * kFixedOne, 26.56505},
      {0, -kFixedOne, 180.0},          {-kFixedOne, -kFixedOne, -135.0},
      {kFixedOne, -kFixedOne, 135.0},  {-kFixedOne, kFixedOne, -45.0},
      {0, 0, 90.0},                    {5, 0, 90.0},
      {-5, 0, -90.0},                  {0, 7, 0.0},
      // The quotient saturates: 90 degrees less the polynomial of a tiny value.
      {std::numeric_limits<std::int32_t>::max(), 1, 90.0 - std::atan(1.0 / 32768.0) * 180.0 / kPi},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ToDouble(Atan2Degrees(c.y, c.x, 16, 16)), c.degrees, 0.0005)
        << "atan2(" << c.y << ", " << c.x << ")";
  }
  // These must hold to the last bit, which the tolerance in the loop would not show.
  EXPECT_EQ(Atan2Degrees(0, 0, 16, 16), 90 * kDegree);
  EXPECT_EQ(Atan2Degrees(0, -kFixedOne, 16, 16), 180 * kDegree);
  EXPECT_EQ(Atan2Degrees(-kFixedOne, -kFixedOne, 16, 16), -135 * kDegree);
}

}  // namespace
}  // namespace zelta
