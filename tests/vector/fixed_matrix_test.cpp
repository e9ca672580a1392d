/*
 * Checks the 2 × 3 fixed-point matrices: building them, multiplying them, mapping one rectangle
 * onto another and taking a matrix apart into scales and an angle. Linear parts are 16.16 numbers
 * and translations are whole units. Expected values are exact words wherever rounding is defined,
 * and only the decomposition of a rotated matrix is given a margin. Several tests build their
 * input with RotationMatrix and ConcatMatrix, so a fault in those shows up in the later tests as
 * well.
 */
#include "plugin/vector/fixed_matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zelta {
namespace {

// Six different nonzero words, so a builder that leaves one of them unset is noticed.
constexpr FixedMatrix kGarbage{1, 2, 3, 4, 5, 6};
// cos 30° × 65536 = 56755.8, rounded up.
constexpr std::int32_t kCos30 = 56756;

TEST(FixedMatrixTest, IdentityAndScaleSetAllSixWords) {
  FixedMatrix m = kGarbage;
  IdentityMatrix(m);
  EXPECT_EQ(m, (FixedMatrix{kFixedOne, 0, 0, kFixedOne, 0, 0}));
  m = kGarbage;
  ScaleMatrix(3 * kFixedOne, -kFixedHalf, m);
  EXPECT_EQ(m, (FixedMatrix{3 * kFixedOne, 0, 0, -kFixedHalf, 0, 0}));
}

TEST(FixedMatrixTest, RotationUsesFixedSineAndCosine) {
  FixedMatrix m = kGarbage;
  // Angles are degrees in 16.16. A positive angle puts the sine in b and its negative in c, and
  // quarter turns must give exact zeros and ones.
  RotationMatrix(90 * kFixedOne, m);
  EXPECT_EQ(m, (FixedMatrix{0, kFixedOne, -kFixedOne, 0, 0, 0}));
  RotationMatrix(30 * kFixedOne, m);
  EXPECT_EQ(m, (FixedMatrix{kCos30, kFixedHalf, -kFixedHalf, kCos30, 0, 0}));
  RotationMatrix(-90 * kFixedOne, m);
  EXPECT_EQ(m, (FixedMatrix{0, -kFixedOne, kFixedOne, 0, 0, 0}));
}

TEST(ConcatMatrixTest, AppliesFirstThenSecond) {
  // Rotation by -90 degrees followed by the bounds mapping of a 2000 × 1000 shape.
  FixedMatrix rotation;
  RotationMatrix(-90 * kFixedOne, rotation);
  // The linear entries are raw words, not multiples of kFixedOne: 4000 is about 0.061.
  const FixedMatrix bounds{2 * 2000, 0, 0, 2 * 1000, 1000, 500};
  FixedMatrix out = kGarbage;
  ConcatMatrix(rotation, bounds, out);
  EXPECT_EQ(out, (FixedMatrix{0, -2 * 1000, 2 * 2000, 0, 1000, 500}));

  // A general product with translations on both sides, worked by hand.
  const FixedMatrix first{2 * kFixedOne, kFixedOne, 0, 3 * kFixedOne, 10, 20};
  const FixedMatrix second{kFixedOne, 0, kFixedHalf, 2 * kFixedOne, 7, -7};
  ConcatMatrix(first, second, out);
  // a = 2·1 + 1·0.5, b = 2·0 + 1·2, c = 0·1 + 3·0.5, d = 0·0 + 3·2,
  // tx = 10·1 + 20·0.5 + 7, ty = 10·0 + 20·2 - 7
  EXPECT_EQ(out, (FixedMatrix{0x28000, 2 * kFixedOne, 0x18000, 6 * kFixedOne, 27, 33}));
}

TEST(ConcatMatrixTest, RoundsEachProductOnItsOwnAndWrapsTheSums) {
  // Two products of exactly one half: each rounds up, so the sum is 2, not 1.
  const FixedMatrix first{1, 1, 0, kFixedOne, 0, 0};
  const FixedMatrix second{kFixedHalf, 0, kFixedHalf, kFixedOne, 0, 0};
  FixedMatrix out;
  ConcatMatrix(first, second, out);
  EXPECT_EQ(out.a, 2);

  // Translations are added without saturation, so the largest value plus 1 becomes the smallest.
  const FixedMatrix shift{kFixedOne, 0, 0, kFixedOne, std::numeric_limits<std::int32_t>::max(), 0};
  const FixedMatrix step{kFixedOne, 0, 0, kFixedOne, 1, 0};
  ConcatMatrix(shift, step, out);
  EXPECT_EQ(out.tx, std::numeric_limits<std::int32_t>::min());
}

TEST(ConcatMatrixTest, OutputMayBeEitherOperand) {
  // One general pair and one without b and c terms, so that both ways through the multiplication
  // meet an output that is also an input.
  const FixedMatrix operands[][2] = {
      {{2 * kFixedOne, kFixedOne, -kFixedHalf, 3 * kFixedOne, 10, 20},
       {kFixedOne, 12345, kFixedHalf, 2 * kFixedOne, 7, -7}},
      {{3 * kFixedOne, 0, 0, kFixedHalf, -40, 9},  // the pure-scale shortcut
       {kFixedHalf, 0, 0, 5 * kFixedOne, 3, 4}},
  };
  // The result in a separate output is the reference. The output then takes the place of the first
  // operand, of the second and finally of both at once; storing an entry before all products are
  // read would change the later ones.
  for (const auto& pair : operands) {
    FixedMatrix separate;
    ConcatMatrix(pair[0], pair[1], separate);
    FixedMatrix asFirst = pair[0];
    ConcatMatrix(asFirst, pair[1], asFirst);
    EXPECT_EQ(asFirst, separate);
    FixedMatrix asSecond = pair[1];
    ConcatMatrix(pair[0], asSecond, asSecond);
    EXPECT_EQ(asSecond, separate);
    FixedMatrix both = pair[0];
    ConcatMatrix(both, both, both);
    FixedMatrix squared;
    ConcatMatrix(pair[0], pair[0], squared);
    EXPECT_EQ(both, squared);
  }
}

TEST(RectMappingMatrixTest, MapsSourceOntoDestination) {
  // The rectangle lists both x values before the y values. The square is 32768 wide, so the x
  // scale is 2000 × 65536 / 32768 = 4000, and its left edge lands at -1000, which a translation of
  // 1000 moves to 0.
  const MovieRect square{-16384, 16384, -16384, 16384};
  const MovieRect bounds{0, 2000, 0, 1000};
  FixedMatrix m = kGarbage;
  RectMappingMatrix(square, bounds, m);
  EXPECT_EQ(m, (FixedMatrix{2 * 2000, 0, 0, 2 * 1000, 1000, 500}));
}

TEST(RectMappingMatrixTest, ZeroOrNegativeSourceSidesDivideByOne) {
  FixedMatrix m;
  // The source width is 0 and counts as 1, so the x scale is 100.0 and the translation 0 - 5 × 100
  // = -500. The height of 10 is used as it is: 50 / 10 = 5.0.
  RectMappingMatrix(MovieRect{5, 5, 0, 10}, MovieRect{0, 100, 0, 50}, m);
  EXPECT_EQ(m, (FixedMatrix{100 * kFixedOne, 0, 0, 5 * kFixedOne, -500, 0}));
  RectMappingMatrix(MovieRect{0, 8, 3, 3}, MovieRect{0, 16, 10, 30}, m);
  EXPECT_EQ(m, (FixedMatrix{2 * kFixedOne, 0, 0, 20 * kFixedOne, 0, -30}));
  // The width 2 - 9 = -7 counts as 1 too, which leaves the destination width of 7 as the scale.
  RectMappingMatrix(MovieRect{9, 2, 0, 1}, MovieRect{0, 7, 0, 1}, m);
  EXPECT_EQ(m.a, 7 * kFixedOne);
}

TEST(DecomposeMatrixTest, ReturnsAxisScalesAndAngle) {
  // Preset to values that no expected result has, so an output left unwritten is noticed.
  std::int32_t scales[2] = {-1, -1};
  Fixed angle = -1;
  // The translation of (9, 9) has no influence on the scales or the angle.
  EXPECT_EQ(DecomposeMatrix(FixedMatrix{3 * kFixedOne, 0, 0, 4 * kFixedOne, 9, 9}, scales, angle), 0);
  EXPECT_EQ(scales[0], 3 * kFixedOne);
  EXPECT_EQ(scales[1], 4 * kFixedOne);
  EXPECT_EQ(angle, 0);

  FixedMatrix rotation;
  RotationMatrix(30 * kFixedOne, rotation);
  FixedMatrix scaled;
  // An equal scale on both axes after the rotation keeps the angle, so the parts put in can be
  // expected back. Rounding in the products makes them slightly inexact, hence the margins below.
  ConcatMatrix(rotation, FixedMatrix{2 * kFixedOne, 0, 0, 2 * kFixedOne, 0, 0}, scaled);
  const Fixed returned = DecomposeMatrix(scaled, scales, angle);
  EXPECT_EQ(returned, angle);
  EXPECT_NEAR(angle, 30 * kFixedOne, 40);  // within 0.0006 degrees
  EXPECT_NEAR(scales[0], 2 * kFixedOne, 80);
  EXPECT_NEAR(scales[1], 2 * kFixedOne, 80);

  RotationMatrix(180 * kFixedOne, rotation);
  // A half turn is reported as +180, not -180.
  EXPECT_EQ(DecomposeMatrix(rotation, scales, angle), 180 * kFixedOne);
}

}  // namespace
}  // namespace zelta
