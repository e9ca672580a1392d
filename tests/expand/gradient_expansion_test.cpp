// Gradients of more than eight stops: bands of at most eight stops that show, point for
// point, the colour of the whole gradient, clipped to the object, for fills and strokes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "host/document/expand_gradient_stops.h"
#include "host/document/gradient_split.h"
#include "tests/expand/expand_fixture.h"
#include "tests/expand/gradient_colour_at.h"
#include "tests/expand/paint_at_point.h"

namespace zelta::host {
namespace {

// Twelve stops in no particular ramp order, with midpoints off the middle, one tie and one
// ramp position beyond 100 %.
Gradient* TwelveStops(Document& document, std::int16_t type) {
  Gradient* gradient = document.AddGradient();
  gradient->name = "Twelve";
  gradient->type = type;
  const float ramps[12] = {0, 12, 20, 33, 40, 40, 55, 61, 75, 80, 93, 120};
  for (int i = 11; i >= 0; --i) {
    GradientStop stop;
    stop.rampPoint = ramps[i];
    stop.midPoint = 30.0f + 3.0f * static_cast<float>(i);
    stop.color = i % 4 == 3 ? Color{platform::GreyColor{0.1f * static_cast<float>(i % 10)}}
                            : Color{platform::ThreeColor{static_cast<float>(i % 3) / 2.0f,
                                                         static_cast<float>(i % 5) / 4.0f,
                                                         static_cast<float>(i % 7) / 6.0f}};
    gradient->stops.push_back(stop);
  }
  return gradient;
}

GradientPaint PaintOf(const Gradient* gradient) {
  GradientPaint paint;
  paint.gradient = gradient;
  paint.origin = {40.0f, 30.0f};
  paint.angle = 30.0f;
  paint.length = 50.0f;
  paint.matrix = {1.2f, 0.3f, -0.2f, 0.9f, 5.0f, -4.0f};
  paint.highlightFactor = 0.4f;
  return paint;
}

TEST(GradientSplit, PiecesShareTheirEndStopsAndHoldAtMostEight) {
  std::vector<GradientStop> stops(20);
  for (std::size_t i = 0; i < stops.size(); ++i) stops[i].rampPoint = static_cast<float>(stops.size() - i);
  const std::vector<RampPiece> pieces = SplitRamp(stops, 8);
  ASSERT_EQ(pieces.size(), 3u);  // 8 + 7 + 6 stops with the shared ends
  EXPECT_EQ(pieces[0].stops.size(), 8u);
  EXPECT_EQ(pieces[1].stops.size(), 8u);
  EXPECT_EQ(pieces[2].stops.size(), 6u);
  EXPECT_EQ(pieces[0].stops.back().rampPoint, pieces[1].stops.front().rampPoint);
  EXPECT_EQ(pieces[1].stops.back().rampPoint, pieces[2].stops.front().rampPoint);
  EXPECT_DOUBLE_EQ(pieces[1].start, 0.08);
  EXPECT_EQ(pieces[2].stops.back().rampPoint, 20.0f);
  EXPECT_EQ(SplitRamp(std::vector<GradientStop>(8), 8).size(), 1u);
}

class GradientExpansionTest : public ExpandTest, public ::testing::WithParamInterface<std::int16_t> {};

// Sample points across the object, its padded margins included (the gradient's length is
// shorter than the object).
void ExpectSameColours(const Art& result, const GradientPaint& original, double left, double bottom,
                       double right, double top) {
  int painted = 0;
  for (double y = bottom + 0.37; y < top; y += 2.3) {
    for (double x = left + 0.41; x < right; x += 2.3) {
      const Color* paint = FillAt(result, {x, y});
      ASSERT_NE(paint, nullptr) << x << ", " << y;
      const GradientPaint& band = std::get<GradientPaint>(*paint);
      ASSERT_LE(band.gradient->stops.size(), 8u);
      const auto expected = GradientColourAt(original, {x, y});
      const auto shown = GradientColourAt(band, {x, y});
      ASSERT_TRUE(expected && shown);
      for (int c = 0; c < 3; ++c) ASSERT_NEAR((*shown)[c], (*expected)[c], 2e-3) << x << ", " << y;
      ++painted;
    }
  }
  EXPECT_GT(painted, 500);
  EXPECT_EQ(FillAt(result, {left - 0.5, bottom + 1.0}), nullptr);  // clipped to the object
}

TEST_P(GradientExpansionTest, BandsShowTheSameColoursAsTheWholeGradientAndLeaveWithTheResult) {
  const Gradient* gradient = TwelveStops(Doc(), GetParam());
  Art* above = NewRectangle(200, 200, 210, 210);
  Art* source = NewRectangle(-20, -10, 100, 80);
  source->name = "source";
  source->style.fillPaint = true;
  source->style.fill = PaintOf(gradient);
  const DocumentSnapshot before = TakeSnapshot(Doc());

  platform::HostError code = -1;
  Art* result = ExpandDuplicate(*source, kManyStopFlags, &code);
  ASSERT_EQ(code, platform::kNoError);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->prior, above);
  EXPECT_EQ(result->name, "source");
  ASSERT_EQ(result->type, platform::kArtTypeGroup);
  EXPECT_TRUE(result->clipped);
  ASSERT_NE(result->firstChild, nullptr);
  EXPECT_TRUE(result->firstChild->style.clip);
  EXPECT_EQ(result->firstChild->path.segments.size(), 4u);
  EXPECT_EQ(ChildCount(*result), 3u);  // the clipping path and two bands of 8 and 5 stops
  EXPECT_EQ(Doc().Gradients().size(), 3u);
  // Every band's gradient paints the object's whole rectangle (a band that shows on part of
  // it is cut by a clip group of its shape), so that a format spanning a gradient over its
  // shape's bounds spans every band over the same bounds.
  for (const Art* band = result->firstChild->next; band != nullptr; band = band->next) {
    const Art* painted = band;
    if (band->type == platform::kArtTypeGroup) {
      EXPECT_TRUE(band->clipped);
      ASSERT_NE(band->firstChild, nullptr);
      EXPECT_TRUE(band->firstChild->style.clip);
      painted = band->firstChild->next;
      ASSERT_NE(painted, nullptr);
    }
    ASSERT_EQ(painted->path.segments.size(), 4u);
    EXPECT_EQ(painted->path.segments[0].anchor.h, -20.0f);
    EXPECT_EQ(painted->path.segments[0].anchor.v, -10.0f);
    EXPECT_EQ(painted->path.segments[2].anchor.h, 100.0f);
    EXPECT_EQ(painted->path.segments[2].anchor.v, 80.0f);
  }

  ExpectSameColours(*result, std::get<GradientPaint>(source->style.fill), -20, -10, 100, 80);

  // Removing the replacement leaves the document as it was, derived gradients and all.
  Doc().DisposeArt(*result);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  EXPECT_EQ(Doc().Gradients().size(), 1u);
}

TEST_P(GradientExpansionTest, AManyStopStrokeIsClippedToTheStrokesOutlineAndAPlainFillStays) {
  const Gradient* gradient = TwelveStops(Doc(), GetParam());
  Art* source = NewPath({{0, 0}, {60, 10}, {20, 50}}, false);
  source->style.fillPaint = true;
  source->style.fill = platform::ThreeColor{1.0f, 0.0f, 0.0f};
  source->style.strokePaint = true;
  source->style.stroke = PaintOf(gradient);
  source->style.strokeWidth = 8.0f;
  Art* result = nullptr;
  ASSERT_EQ(Expand(source, kManyStopFlags), platform::kNoError);
  result = TheLayer().firstArt;
  ASSERT_EQ(result->type, platform::kArtTypeGroup);
  EXPECT_FALSE(result->clipped);
  ASSERT_EQ(ChildCount(*result), 2u);
  const Art& stroke = *result->firstChild;
  const Art& fill = *stroke.next;
  EXPECT_TRUE(stroke.clipped);
  EXPECT_TRUE(stroke.firstChild->style.clip);
  EXPECT_TRUE(fill.style.fillPaint);
  EXPECT_FALSE(fill.style.strokePaint);
  EXPECT_EQ(KindOf(fill.style.fill), platform::kColorThreeColor);

  // On the stroke: the gradient; inside away from the stroke: the fill; outside: nothing.
  const GradientPaint original = PaintOf(gradient);
  for (const PlanePoint p : {PlanePoint{30, 5}, PlanePoint{58, 12}, PlanePoint{40, 30}, PlanePoint{1, 3}}) {
    const Color* shown = FillAt(*result, p);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(KindOf(*shown), platform::kColorGradient);
    const auto a = GradientColourAt(std::get<GradientPaint>(*shown), p), b = GradientColourAt(original, p);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR((*a)[c], (*b)[c], 2e-3);
  }
  EXPECT_EQ(KindOf(*FillAt(*result, {30, 20})), platform::kColorThreeColor);
  EXPECT_EQ(FillAt(*result, {30, 0.5}), nullptr);   // beyond the stroke, below the first side
  EXPECT_EQ(FillAt(*result, {-4.5, -0.5}), nullptr);  // past the butt cap
}

INSTANTIATE_TEST_SUITE_P(LinearAndRadial, GradientExpansionTest,
                         ::testing::Values(platform::kGradientLinear, platform::kGradientRadial));

TEST_F(ExpandTest, EightStopsAndPlainPaintAreLeftAsTheyAre) {
  Gradient* gradient = Doc().AddGradient();
  gradient->name = "Eight";
  gradient->stops.resize(8);
  Art* path = NewRectangle(0, 0, 10, 10);
  path->style.fillPaint = true;
  path->style.fill = PaintOf(gradient);
  path->style.strokePaint = true;
  path->style.stroke = platform::ThreeColor{0, 0, 1};
  const DocumentSnapshot before = TakeSnapshot(Doc());
  EXPECT_EQ(Expand(path, kManyStopFlags), platform::kNoError);
  EXPECT_EQ(Doc().FindArt(path), path);
  EXPECT_EQ(DescribeDifferences(before, TakeSnapshot(Doc())), "");
  EXPECT_FALSE(Doc().Modified());
}

}  // namespace
}  // namespace zelta::host
