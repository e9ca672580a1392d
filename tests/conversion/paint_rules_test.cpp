// Paint rules that need no host: the gradient matrix, line widths, colour spaces, limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/paint_types.h"
#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/vector/paint_conversion.h"
#include "plugin/vector/trigonometry.h"

namespace zelta {
namespace {

// The host matrix is the identity, so unless a test replaces it the angle alone sets the
// direction. The default length of 50 is half of kArt's width, the length at which a radial
// gradient comes out at the plain bounds scale.
platform::GradientPaint Gradient(float angle, float length = 50.0f) {
  platform::GradientPaint paint{};
  paint.angle = angle;
  paint.length = length;
  paint.matrix = {1, 0, 0, 1, 0, 0};
  return paint;
}

// The bounds are in twips with y down, kArt in points with y up. At 20 twips a point both describe
// the same 100 by 50 object, so their ratio adds no scale of its own.
const MovieRect kBounds{0, 2000, 0, 1000};
const platform::HostRect kArt{0, 50, 100, 0};

// In the expected matrices a and c carry twice the bounds' width (4000), b and d twice the height
// (2000), and the translation is the centre (1000, 500). The sign of b is negative at 90 degrees
// because a host angle turns anticlockwise while the movie's y points down.
TEST(GradientMatrixTest, LinearFollowsTheAngle) {
  // The expected values come from the same fixed-point helpers, so they can be compared exactly
  // instead of within a tolerance.
  const Fixed cos45 = CosDegrees(45 * kFixedOne, 16, 16);
  const Fixed sin45 = SinDegrees(45 * kFixedOne, 16, 16);
  const struct {
    float angle;
    FixedMatrix expected;
  } cases[] = {
      {0, {4000, 0, 0, 2000, 1000, 500}},
      {90, {0, -2000, 4000, 0, 1000, 500}},
      {45, {MulFixed(cos45, 4000), -MulFixed(sin45, 2000), MulFixed(cos45, 4000), MulFixed(cos45, 2000), 1000, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GradientFillMatrix(Gradient(c.angle), true, kBounds, kArt, 0, 0), c.expected) << c.angle;
  }
}

// A host matrix that turns the gradient anticlockwise (y up) turns it as far as the same
// angle would: the movie, y down, sees both the same way.
TEST(GradientMatrixTest, TheHostMatrixTurnsLikeTheAngle) {
  for (const float turn : {90.0f, 30.0f, -60.0f}) {
    platform::GradientPaint turned = Gradient(0);
    const float radians = turn * 0.017453292f;
    turned.matrix = {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
    const FixedMatrix byMatrix = GradientFillMatrix(turned, true, kBounds, kArt, 0, 0);
    const FixedMatrix byAngle = GradientFillMatrix(Gradient(turn), true, kBounds, kArt, 0, 0);
    // Only the four turning parts are compared; the translation is left out.
    for (const auto& [matrixPart, anglePart] : {std::pair{byMatrix.a, byAngle.a}, std::pair{byMatrix.b, byAngle.b},
                                                std::pair{byMatrix.c, byAngle.c}, std::pair{byMatrix.d, byAngle.d}}) {
      EXPECT_NEAR(matrixPart, anglePart, 8) << turn;  // the matrix's angle goes through atan2
    }
  }
}

// Both axes take the scale of the wider side, 2 * 2000 = 4000, although the bounds are only 1000
// high, so the gradient stays a circle.
TEST(GradientMatrixTest, RadialIsUniformAndScaledByItsLength) {
  EXPECT_EQ(GradientFillMatrix(Gradient(0), false, kBounds, kArt, 0, 0),
            (FixedMatrix{4000, 0, 0, 4000, 1000, 500}));
  // Twice the length: twice the radius.
  EXPECT_EQ(GradientFillMatrix(Gradient(0, 100), false, kBounds, kArt, 0, 0),
            (FixedMatrix{8000, 0, 0, 8000, 1000, 500}));
  // A flat art keeps the bounds scale.
  const platform::HostRect flat{0, 50, 100, 50};
  // With no height to measure the length against, a length of 100 gives 4000 here, not the 8000
  // above.
  EXPECT_EQ(GradientFillMatrix(Gradient(0, 100), false, kBounds, flat, 0, 0),
            (FixedMatrix{4000, 0, 0, 4000, 1000, 500}));
}

TEST(GradientMatrixTest, AnAbsurdRadialScaleStaysWithinTheMatrixRecord) {
  // A long gradient on a tiny object: the scale would need more than 31 bits.
  const platform::HostRect tiny{0, 0.001f, 0.001f, 0};
  const MovieRect wide{0, 20000, 0, 10000};
  const FixedMatrix m = GradientFillMatrix(Gradient(0, 1.0e6f), false, wide, tiny, 0, 0);
  for (std::int32_t value : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    EXPECT_LT(value, 1 << 30);
    EXPECT_GT(value, -(1 << 30));
  }
  // The scale is pinned to the largest value allowed, not wrapped or zeroed: 2^30 - 1 takes 31
  // bits with its sign.
  EXPECT_EQ(m.a, (1 << 30) - 1);
}

// The highlight lies factor * length = 0.5 * 50 = 25 points from the origin along the angle. At 90
// degrees that is all in y, so the centre moves from (50, 25) to (50, 50).
TEST(GradientMatrixTest, RadialHighlightMovesTheCentre) {
  platform::GradientPaint paint = Gradient(90);
  paint.origin = {50, 25};
  paint.highlightFactor = 0.5f;
  const FixedMatrix m = GradientFillMatrix(paint, false, kBounds, kArt, 100, 2000);
  // The last two arguments place the art in the movie: x is 1000 - 100 = 900, and y is flipped by
  // subtracting from 2000, giving 1000.
  EXPECT_EQ(m.tx, 50 * 20 - 100);
  EXPECT_EQ(m.ty, 2000 - (25 + 25) * 20);
}

// Points times 20, cut to whole twips, then held to 1..65535: 0.99 gives 19.8 and so 19, while
// 0.04 gives 0.8, cut to 0 and raised to 1. 1e9 points would overflow a 32-bit integer, so the
// limit has to apply before the conversion.
TEST(StrokeTest, WidthsTruncateAndStayInTheirField) {
  const struct {
    float width;
    std::int32_t twips;
  } cases[] = {{0.04f, 1}, {0.5f, 10}, {0.99f, 19}, {0, 1}, {-3, 1}, {5000, 65535}, {1e9f, 65535}};
  for (const auto& c : cases) {
    platform::PathStyle style{};
    style.strokePaint = 1;
    style.stroke.color.kind = platform::kColorPattern;
    style.stroke.width = c.width;
    LineStyle line;
    PaintFlags flags;
    EXPECT_EQ(ConvertStroke(style, line, flags), 0);
    EXPECT_EQ(line.width, c.twips) << c.width;
    EXPECT_FALSE(flags.stroked);  // a pattern stroke is dropped, its width is still taken
  }
}

TEST(StrokeTest, NoStrokeLeavesAOneTwipLine) {
  platform::PathStyle style{};
  LineStyle line;
  // A colour other than the default shows that the call leaves it alone while it still sets the
  // width.
  line.colour = Rgba{1, 2, 3, 255};
  PaintFlags flags;
  EXPECT_EQ(ConvertStroke(style, line, flags), 0);
  EXPECT_EQ(line.width, 1);
  EXPECT_EQ(line.colour, (Rgba{1, 2, 3, 255}));
  EXPECT_FALSE(flags.stroked);
}

TEST(FillTest, OpenFilledPathIsClosedEvenWithoutAColour) {
  platform::PathStyle style{};
  style.fillPaint = 1;
  style.fill.color.kind = platform::kColorPattern;
  FillStyle fill;
  PaintFlags flags;
  // A pattern fill is no error: the call returns 0 and reports the missing fill through the flags
  // only.
  EXPECT_EQ(ConvertFill(style, kBounds, kArt, 0, 0, fill, flags), 0);
  EXPECT_FALSE(flags.filled);
  EXPECT_TRUE(flags.wasOpen);
  EXPECT_TRUE(flags.closed);

  // Fresh flags, so that nothing set by the first call can leak into this check.
  PaintFlags unfilled;
  style.fillPaint = 0;
  EXPECT_EQ(ConvertFill(style, kBounds, kArt, 0, 0, fill, unfilled), 0);
  EXPECT_FALSE(unfilled.wasOpen);
}

TEST(ColorSpaceTest, KindsMapToConversionSpaces) {
  EXPECT_EQ(ColorSpaceOfKind(platform::kColorGrey), platform::kColorSpaceGrey);
  EXPECT_EQ(ColorSpaceOfKind(platform::kColorFourColor), platform::kColorSpaceCmyk);
  EXPECT_EQ(ColorSpaceOfKind(platform::kColorThreeColor), platform::kColorSpaceRgb);
  // Kinds without a conversion space give -1, including a negative kind.
  for (std::int32_t kind : {2, 3, 4, 6, -1}) EXPECT_EQ(ColorSpaceOfKind(kind), -1) << kind;
}

TEST(MovieLimitsTest, CharactersAndDepthsRunOut) {
  std::int32_t id = kMaxCharacterId - 2;
  std::int32_t depth = 100;
  // Taking two characters uses two ids but a single depth, and the last id itself can still be
  // handed out.
  EXPECT_EQ(TakeCharacterAndDepth(id, depth, 2), 0);
  EXPECT_EQ(id, kMaxCharacterId);
  EXPECT_EQ(depth, 99);
  EXPECT_EQ(TakeCharacterAndDepth(id, depth, 1), kMovieFullError);
  EXPECT_EQ(id, kMaxCharacterId);

  // Now ids are plentiful and depth is the limit: it counts down and stops at 1, and the refused
  // call leaves it there.
  id = 0;
  depth = 2;
  EXPECT_EQ(TakeCharacterAndDepth(id, depth, 1), 0);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(TakeCharacterAndDepth(id, depth, 1), kMovieFullError);
  EXPECT_EQ(depth, 1);

  // The limit itself is still in range; half a unit past it is not.
  EXPECT_TRUE(IsCoordinateInRange(-800000.0));
  EXPECT_FALSE(IsCoordinateInRange(800000.5));
  EXPECT_FALSE(IsCoordinateInRange(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace zelta
