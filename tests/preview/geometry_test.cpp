// The preview's pure parts: outlines, drawing order, cutting, image size, display list
// and command line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "tests/preview/preview_movies.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/bitmap_fill.h"
#include "tools/zmv-preview/device_path.h"
#include "tools/zmv-preview/display_list.h"
#include "tools/zmv-preview/draw_plan.h"
#include "tools/zmv-preview/gradient_patterns.h"
#include "tools/zmv-preview/image_frame.h"
#include "tools/zmv-preview/preview_arguments.h"
#include "tools/zmv-preview/shape_contours.h"

namespace zelta::preview::testing {
namespace {

// Builds an edge with a fill index for each side and a line index, where 0 means none. The control
// point is put on the start.
zmv::Edge Edge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
               std::uint32_t fill0, std::uint32_t fill1 = 0, std::uint32_t line = 0) {
  zmv::Edge edge;
  edge.form = zmv::EdgeForm::General;
  edge.from = {x0, y0};
  edge.control = edge.from;
  edge.to = {x1, y1};
  edge.fill0 = fill0;
  edge.fill1 = fill1;
  edge.line = line;
  return edge;
}

zmv::ShapeDefinition ShapeOf(std::vector<zmv::Edge> edges) {
  zmv::ShapeDefinition shape;
  shape.edges = std::move(edges);
  return shape;
}

// "(x,y)" for each segment start and the end, "*" when closed.
std::string Describe(const Contour& contour) {
  std::string text;
  for (const ContourSegment& segment : contour.segments) {
    text += "(" + std::to_string(segment.from.x) + "," + std::to_string(segment.from.y) + ")";
  }
  // Reads the last segment, so a contour passed here must have at least one.
  const zmv::Point& end = contour.segments.back().to;
  text += "(" + std::to_string(end.x) + "," + std::to_string(end.y) + ")";
  return contour.closed ? text + "*" : text;
}

std::vector<std::string> Describe(const std::vector<Contour>& contours) {
  std::vector<std::string> texts;
  for (const Contour& contour : contours) texts.push_back(Describe(contour));
  return texts;
}

// Two unit squares side by side, the shared edge x = 1 carrying fill 1 on its first side
// and fill 2 on its second.
zmv::ShapeDefinition TwoSidedSquares() {
  // The right square lists only three edges of its own. Its fourth side is the second edge, which
  // names fill 1 and fill 2 together.
  return ShapeOf({Edge(0, 0, 1, 0, 1), Edge(1, 0, 1, 1, 1, 2), Edge(1, 1, 0, 1, 1),
                  Edge(0, 1, 0, 0, 1), Edge(1, 0, 2, 0, 2), Edge(2, 0, 2, 1, 2),
                  Edge(2, 1, 1, 1, 2)});
}

TEST(ShapeContoursTest, FillsGatherEdgesFromBothSides) {
  const zmv::ShapeDefinition shape = TwoSidedSquares();
  // Fill 1 is on the first side of its edges, so they are taken in the direction they were given.
  EXPECT_EQ(Describe(FillContours(shape, 1)),
            (std::vector<std::string>{"(0,0)(1,0)(1,1)(0,1)(0,0)*"}));
  // The shared edge, reversed, closes the right square.
  EXPECT_EQ(Describe(FillContours(shape, 2)),
            (std::vector<std::string>{"(1,1)(1,0)(2,0)(2,1)(1,1)*"}));
  // Neither an index that no edge uses nor 0, which stands for no fill, yields a contour.
  EXPECT_TRUE(FillContours(shape, 3).empty());
  EXPECT_TRUE(FillContours(shape, 0).empty());
  // The filled area as a whole: the shared edge drops out.
  EXPECT_EQ(Describe(FilledAreaContours(shape)),
            (std::vector<std::string>{"(0,0)(1,0)(2,0)(2,1)(1,1)(0,1)(0,0)*"}));
}

TEST(ShapeContoursTest, EdgeWithTheSameFillOnBothSidesCancelsOut) {
  // A square of side 2 split by the diagonal from (2,2) to (0,0), with fill 1 on both sides of
  // that diagonal.
  const zmv::ShapeDefinition shape =
      ShapeOf({Edge(0, 0, 2, 0, 1), Edge(2, 0, 2, 2, 1), Edge(2, 2, 0, 0, 1, 1),
               Edge(2, 2, 0, 2, 1), Edge(0, 2, 0, 0, 1)});
  // Taken once each way, so even-odd filling ignores it.
  EXPECT_EQ(Describe(FillContours(shape, 1)),
            (std::vector<std::string>{"(0,0)(2,0)(2,2)(0,0)*", "(0,0)(2,2)(0,2)(0,0)*"}));
  // The diagonal has filled area on both sides and so is no border; only the outer square remains.
  EXPECT_EQ(Describe(FilledAreaContours(shape)),
            (std::vector<std::string>{"(0,0)(2,0)(2,2)(0,2)(0,0)*"}));
}

TEST(ShapeContoursTest, ChainingKeepsTheFileOrderAndLeavesGapsOpen) {
  // Two squares touching at (1, 1), then an open run.
  const zmv::ShapeDefinition shape =
      ShapeOf({Edge(0, 0, 1, 0, 1), Edge(1, 0, 1, 1, 1), Edge(1, 1, 0, 1, 1), Edge(0, 1, 0, 0, 1),
               Edge(1, 1, 2, 1, 1), Edge(2, 1, 2, 2, 1), Edge(2, 2, 1, 2, 1), Edge(1, 2, 1, 1, 1),
               Edge(5, 5, 6, 5, 1), Edge(6, 5, 6, 6, 1)});
  // Two edges start at (1,1). The chain takes the one that comes first in the file, to (0,1), and
  // closes on reaching (0,0), which leaves the second square a contour of its own. The last run
  // ends at (6,6) with no edge to follow, so it stays open and has no star.
  EXPECT_EQ(Describe(FillContours(shape, 1)),
            (std::vector<std::string>{"(0,0)(1,0)(1,1)(0,1)(0,0)*", "(1,1)(2,1)(2,2)(1,2)(1,1)*",
                                      "(5,5)(6,5)(6,6)"}));
}

TEST(ShapeContoursTest, LinesRunInFileOrderAndBreakAtGaps) {
  const zmv::ShapeDefinition shape = ShapeOf(
      {Edge(0, 0, 4, 0, 0, 0, 1), Edge(4, 0, 4, 4, 0, 0, 1), Edge(4, 4, 0, 0, 0, 0, 1),
       Edge(7, 7, 8, 8, 0, 0, 2), Edge(9, 9, 10, 10, 0, 0, 1), Edge(10, 10, 11, 9, 0, 0, 1)});
  EXPECT_EQ(Describe(LineContours(shape, 1)),
            (std::vector<std::string>{"(0,0)(4,0)(4,4)(0,0)*", "(9,9)(10,10)(11,9)"}));
  EXPECT_EQ(Describe(LineContours(shape, 2)), (std::vector<std::string>{"(7,7)(8,8)"}));
  EXPECT_TRUE(LineContours(shape, 0).empty());
}

// Checks the plan as text: D draws an item, B begins a clip and E ends it. The number is the
// item's position in the list, not its depth.
TEST(DrawPlanTest, ClipsOpenAndCloseAroundTheDepthsTheyCover) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint16_t, std::int32_t>> items;  // depth, clip depth (0: none)
    std::string steps;
  };
  // In the overlapping case item 0 clips up to depth 4 and item 1, opened later, up to 6. Clips
  // can only be closed innermost first, so after depth 4 both end (E1 E0) and item 1 is begun
  // again for the item at depth 5. A clip whose range ends at or below its own depth covers
  // nothing, and is neither drawn nor begun.
  const Case cases[] = {
      {"no clips", {{1, 0}, {2, 0}, {3, 0}}, "D0 D1 D2"},
      {"one group", {{1, 0}, {2, 4}, {3, 0}, {4, 0}, {5, 0}}, "D0 B1 D2 D3 E1 D4"},
      {"nested", {{1, 5}, {2, 4}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, "B0 B1 D2 D3 E1 D4 E0 D5"},
      {"overlapping", {{1, 4}, {2, 6}, {3, 0}, {5, 0}, {7, 0}}, "B0 B1 D2 E1 E0 B1 D3 E1 D4"},
      {"empty range", {{5, 5}, {6, 0}}, "D1"},
      {"range below", {{5, 3}, {6, 0}}, "D1"},
      {"clip at the top", {{1, 0}, {2, 9}}, "D0 B1 E1"},
      {"group after group", {{1, 2}, {2, 0}, {3, 4}, {4, 0}}, "B0 D1 E0 B2 D3 E2"},
  };
  for (const Case& test : cases) {
    std::vector<DisplayItem> items;
    for (const auto& [depth, clipDepth] : test.items) {
      DisplayItem item;
      item.depth = depth;
      // Left unset for 0, because a set clip depth is what makes the item a clip instead of
      // something to draw.
      if (clipDepth != 0) item.clipDepth = static_cast<std::uint16_t>(clipDepth);
      items.push_back(item);
    }
    std::string steps;
    for (const DrawStep& step : PlanDrawing(items)) {
      if (!steps.empty()) steps += " ";
      steps += step.kind == DrawStepKind::Draw        ? "D"
               : step.kind == DrawStepKind::BeginClip ? "B"
                                                      : "E";
      steps += std::to_string(step.item);
    }
    EXPECT_EQ(steps, test.steps) << test.name;
  }
}

// Shoelace formula: each edge adds the cross product of its end points, and the sum is twice the
// area. For the square from -1 to 1 each edge gives 2, so 8 in all and an area of 4. The absolute
// value makes the winding direction irrelevant.
double PolygonArea(const std::vector<DevicePoint>& polygon) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const DevicePoint& a = polygon[i];
    // The modulo joins the last point back to the first.
    const DevicePoint& b = polygon[(i + 1) % polygon.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twiceArea) / 2.0;
}

TEST(DevicePathTest, CutPolygonKeepsWhatLiesInsideTheSquare) {
  struct Case {
    std::vector<DevicePoint> polygon;
    double area;
  };
  // The limit of 1.0 is half the side, so the square runs from -1 to 1 on both axes and has area
  // 4. The triangle with legs of 4 covers just the quarter where x and y are both positive, hence
  // 1. The diamond reaching out to 9 contains the whole square, although all of its corners lie
  // outside.
  const Case cases[] = {
      {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, 4.0}, {{{0, 0}, {4, 0}, {0, 4}}, 1.0},
      {{{0, 0}, {0.5, 0}, {0, 0.5}}, 0.125},       {{{3, 3}, {5, 3}, {5, 5}}, 0.0},
      {{{-9, 0}, {0, -9}, {9, 0}, {0, 9}}, 4.0},
  };
  for (const Case& test : cases) {
    const std::vector<DevicePoint> cut = CutPolygon(test.polygon, 1.0);
    // A polygon wholly outside may come back with fewer than three points, which counts as no
    // area.
    EXPECT_NEAR(cut.size() < 3 ? 0.0 : PolygonArea(cut), test.area, 1e-12);
    for (const DevicePoint& point : cut) {
      EXPECT_LE(std::fabs(point.x), 1.0);
      EXPECT_LE(std::fabs(point.y), 1.0);
    }
  }
}

// In the braces below, a segment is its start, control point, end and a flag for a curve. Straight
// segments have the flag false, so their control point does not matter.
Contour ContourOf(std::vector<ContourSegment> segments, bool closed) {
  Contour contour;
  contour.segments = std::move(segments);
  contour.closed = closed;
  return contour;
}

TEST(DevicePathTest, NearGeometryIsExactAndFarGeometryIsCut) {
  const Affine identity;
  // A quadratic becomes the cubic with controls two thirds of the way to its control.
  const DevicePath near = AreaPath(
      {ContourOf({{{0, 0}, {30, 60}, {60, 0}, true}, {{60, 0}, {60, 0}, {0, 0}, false}}, true)},
      identity);
  // One element to start, then the curve, the straight way back and the close.
  ASSERT_EQ(near.size(), 4u);
  EXPECT_EQ(near[1].operation, PathOperation::CurveTo);
  // From the start the first control is 2/3 of the way to (30,60), which is (20,40). From the end
  // at 60 the second is 60 - 2/3 * 30 = 40 across and again 40 down.
  EXPECT_DOUBLE_EQ(near[1].points[0].x, 20.0);
  EXPECT_DOUBLE_EQ(near[1].points[0].y, 40.0);
  EXPECT_DOUBLE_EQ(near[1].points[1].x, 40.0);
  EXPECT_DOUBLE_EQ(near[1].points[1].y, 40.0);
  EXPECT_EQ(near[3].operation, PathOperation::Close);

  // A square far larger than Cairo can hold is cut to the safe square, which the image
  // lies well within.
  const std::int64_t far = std::int64_t{1} << 40;
  const Contour huge = ContourOf({{{-far, -far}, {}, {far, -far}, false},
                                  {{far, -far}, {}, {far, far}, false},
                                  {{far, far}, {}, {-far, far}, false},
                                  {{-far, far}, {}, {-far, -far}, false}},
                                 true);
  std::vector<DevicePoint> corners;
  // Close carries no corner and is skipped. What is cut here consists of straight edges only, so
  // the remaining elements have their point in the first slot.
  for (const PathElement& element : AreaPath({huge}, identity)) {
    if (element.operation == PathOperation::Close) continue;
    EXPECT_NE(element.operation, PathOperation::CurveTo);
    corners.push_back(element.points[0]);
  }
  // The safe square reaches kSafeCoordinate to each side of the origin, so its side is twice that
  // and its area four times the square of it.
  EXPECT_DOUBLE_EQ(PolygonArea(corners), 4.0 * kSafeCoordinate * kSafeCoordinate);

  // A far line keeps its course across the safe square.
  const DevicePath line =
      LinePath({ContourOf({{{-far, 5}, {}, {far, 7}, false}}, false)}, identity);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_DOUBLE_EQ(line[0].points[0].x, -kSafeCoordinate);
  // The line climbs by 2 over a run of 2 to the 41st and passes through y = 6 at x = 0. Within the
  // safe square it hardly leaves that height, whereas clamping the end point alone would have kept
  // y at 5.
  EXPECT_NEAR(line[0].points[0].y, 6.0, 1e-3);
  EXPECT_DOUBLE_EQ(line[1].points[0].x, kSafeCoordinate);
}

TEST(GradientTest, ColourAtInterpolatesBetweenSortedStops) {
  // Given out of order; two stops share ratio 200.
  const std::vector<zmv::GradientStop> stops = {{200, {0, 0, 255, 255}},
                                                {50, {255, 0, 0, 255}},
                                                {200, {0, 255, 0, 255}},
                                                {100, {255, 255, 255, 0}}};
  struct Case {
    double t;
    zmv::Colour colour;
  };
  // Positions run from 0 to 1 and ratios from 0 to 255. Ratio 60 lies 10/50 of the way from opaque
  // red to clear white: green is 0.2 * 255 = 51 and alpha 255 - 51 = 204. Ratio 125 is a quarter
  // of the way from white to blue, the first of the stops at 200 as given: red is 191.25, rounded
  // to 191, and alpha 63.75, rounded to 64. Before the first stop and after the last, the end
  // colours hold.
  const Case cases[] = {
      {0.0, {255, 0, 0, 255}},
      {50 / 255.0, {255, 0, 0, 255}},
      {60 / 255.0, {255, 51, 51, 204}},
      {100 / 255.0, {255, 255, 255, 0}},
      {125 / 255.0, {191, 191, 255, 64}},
      {200 / 255.0, {0, 255, 0, 255}},  // past the first of the two stops at 200
      {1.0, {0, 255, 0, 255}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ColourAt(stops, test.t), test.colour) << test.t;
  }
}

TEST(GradientTest, LinearAxisRunsAcrossTheIsolinesNextToTheImage) {
  // u = (x - 1000000) / 50: the gradient's start at x = 999950, its end at 1000050,
  // wherever `near` is along y.
  const Affine pixelsToUnit{1.0 / 50, 0.0, 0.0, 1.0, -20000.0, 0.0};
  // The point is far from the gradient along x, but only its y may shape the answer: the axis is
  // moved along the isolines to pass level with it.
  const auto axis = LinearAxisNear(pixelsToUnit, {100.0, 75.0});
  ASSERT_TRUE(axis.has_value());
  // The axis spans u from -1 to 1: (999950 - 1000000) / 50 = -1 at the start.
  EXPECT_NEAR(axis->start.x, 999950.0, 1e-6);
  EXPECT_NEAR(axis->end.x, 1000050.0, 1e-6);
  EXPECT_DOUBLE_EQ(axis->start.y, 75.0);
  EXPECT_DOUBLE_EQ(axis->end.y, 75.0);
  // Skewed: isolines of u slant, and the axis stays square to them.
  const Affine skewed{1.0, 0.0, 1.0, 1.0, 0.0, 0.0};  // u = x + y
  const auto slanted = LinearAxisNear(skewed, {0.0, 0.0});
  ASSERT_TRUE(slanted.has_value());
  // At (-0.5,-0.5) u is -1 and at (0.5,0.5) it is 1. The direction (1,1) is square to the lines of
  // constant x + y and passes through the given point.
  EXPECT_DOUBLE_EQ(slanted->start.x, -0.5);
  EXPECT_DOUBLE_EQ(slanted->start.y, -0.5);
  EXPECT_DOUBLE_EQ(slanted->end.x, 0.5);
  EXPECT_DOUBLE_EQ(slanted->end.y, 0.5);
}

TEST(GradientTest, RadialReachMeasuresTheImageFromTheCentre) {
  const ImageSize image{200, 100};
  // One unit per pixel, centre at pixel (100, 50): inside the image.
  const RadialReach inside = RadialReachOf({1, 0, 0, 1, -100, -50}, image);
  // With the centre inside, the nearest distance is 0 and not the distance to an edge. The
  // farthest is to a corner, 100 across and 50 down.
  EXPECT_DOUBLE_EQ(inside.nearest, 0.0);
  EXPECT_DOUBLE_EQ(inside.farthest, std::hypot(100.0, 50.0));
  // Centre 300 pixels right of the image's right edge, level with its middle.
  const RadialReach outside = RadialReachOf({1, 0, 0, 1, -500, -50}, image);
  // The centre is at (500,50). The nearest image point is (200,50), 300 away, and the farthest are
  // the left corners, 500 across and 50 up or down.
  EXPECT_DOUBLE_EQ(outside.nearest, 300.0);
  EXPECT_DOUBLE_EQ(outside.farthest, std::hypot(500.0, 50.0));
}

TEST(BitmapSampleTest, PixelsRepeatOrContinueTheirBorder) {
  // 2 x 2 premultiplied words: 0x10 0x20 / 0x30 0x40 in the blue channel.
  const std::uint32_t words[4] = {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040};
  // Two columns, two rows and 8 bytes from one row to the next, which is two words of 4 bytes.
  const BitmapPixels pixels{reinterpret_cast<const std::uint8_t*>(words), 2, 2, 8};
  struct Case {
    double x;
    double y;
    bool repeat;
    bool smooth;
    std::uint32_t word;
  };
  // Pixel centres lie at halves, so 0.5 is the first column. Without repeat, positions outside
  // take the nearest border pixel: (-7.0, 1.2) gives column 0 of row 1, 0x30. With repeat, -0.5
  // has to wrap down to the last column, 0x20, where rounding towards zero would give the first.
  // The 1e300 case needs limiting before any conversion to an integer. Smoothing mixes neighbours:
  // (0x10 + 0x20) / 2 = 0x18, and all four average to 0x28.
  const Case cases[] = {
      {0.5, 0.5, false, false, 0xFF000010},
      {1.5, 1.5, false, false, 0xFF000040},
      {-7.0, 1.2, false, false, 0xFF000030},
      {1e300, -1e300, false, false, 0xFF000020},
      {2.5, 0.5, true, false, 0xFF000010},
      {-0.5, 0.5, true, false, 0xFF000020},
      {-1e15 + 0.5, 0.5, true, false, 0xFF000010},
      {1.0, 0.5, false, true, 0xFF000018},   // halfway between the top two
      {1.0, 1.0, false, true, 0xFF000028},   // all four
      {-3.0, 0.5, false, true, 0xFF000010},  // the border continued
      {0.0, 0.5, true, true, 0xFF000018},    // between the last column and the first
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SampleBitmap(pixels, test.x, test.y, test.repeat, test.smooth), test.word)
        << test.x << ", " << test.y << (test.repeat ? " repeated" : " clipped")
        << (test.smooth ? " smoothed" : "");
  }
}

TEST(ImageFrameTest, SizeFollowsFrameAndScaleWithinTheCaps) {
  struct Case {
    zmv::Rectangle frame;
    double scale;
    std::int32_t width;  // 0: refused
    std::int32_t height;
  };
  // Frames are in twips, 20 to a pixel at scale 1, so this is the widest frame accepted.
  const std::int32_t side = kMaxImageSide * 20;
  // A frame is xmin, xmax, ymin, ymax. Part pixels round up: 810 / 20 = 40.5 gives 41, and a tiny
  // scale still leaves one pixel. One pixel beyond the widest side is refused even for a single
  // row. The frame from -(1 << 30) to 1 << 30 is 2 to the 31st wide, more than a signed 32-bit
  // number holds, so its width needs wider arithmetic. Reversed or empty frames and scales that
  // are zero, negative or not finite are refused as well.
  const Case cases[] = {
      {{0, 800, 0, 600}, 1.0, 40, 30},
      {{0, 800, 0, 600}, 0.3, 12, 9},
      {{0, 810, 0, 600}, 1.0, 41, 30},
      {{0, 800, 0, 600}, 1e-6, 1, 1},
      {{-400, 400, -300, 300}, 2.0, 80, 60},
      {{0, side, 0, 4096 * 20}, 1.0, kMaxImageSide, 4096},
      {{0, side + 20, 0, 20}, 1.0, 0, 0},
      {{0, 8193 * 20, 0, 8193 * 20}, 1.0, 0, 0},
      {{-(1 << 30), 1 << 30, 0, 20}, 1.0, 0, 0},
      {{0, 800, 0, 600}, 1e300, 0, 0},
      {{0, 800, 0, 600}, 0.0, 0, 0},
      {{0, 800, 0, 600}, -1.0, 0, 0},
      {{0, 800, 0, 600}, std::nan(""), 0, 0},
      {{0, 800, 0, 600}, INFINITY, 0, 0},
      {{800, 0, 0, 600}, 1.0, 0, 0},
      {{0, 800, 600, 600}, 1.0, 0, 0},
  };
  for (const Case& test : cases) {
    const auto planned = PlanImageFrame(test.frame, test.scale);
    SCOPED_TRACE(std::to_string(test.frame.xmax) + " at " + std::to_string(test.scale));
    if (test.width == 0) {
      // A refusal comes back as a message in place of the frame, and the message must say
      // something.
      ASSERT_TRUE(std::holds_alternative<std::string>(planned));
      EXPECT_FALSE(std::get<std::string>(planned).empty());
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<ImageFrame>(planned)) << std::get<std::string>(planned);
    const ImageFrame& image = std::get<ImageFrame>(planned);
    EXPECT_EQ(image.width, test.width);
    EXPECT_EQ(image.height, test.height);
    // The frame's top left corner is the image's origin.
    const DevicePoint origin = Apply(image.twipsToPixels, test.frame.xmin, test.frame.ymin);
    EXPECT_DOUBLE_EQ(origin.x, 0.0);
    EXPECT_DOUBLE_EQ(origin.y, 0.0);
  }
}

TEST(DisplayListTest, FirstFrameOnlyWithMovesAppliedInDepthOrder) {
  const FixedMatrix moved{kFixedOne, 0, 0, kFixedOne, 100, 200};
  const Bytes bytes = RecordMovie({0, 4000, 0, 3000}, [&](MovieWriter& writer) {
    WriteFilledRectangle(writer, 1, {0, 200, 0, 200}, kRed, 10);
    writer.Place(0, 10, 0, &moved);  // no character: moves what is at depth 10
    // Placed after the item at depth 10 but below it, so the list must be ordered by depth and not
    // by when an item was placed.
    WriteFilledRectangle(writer, 2, {0, 200, 0, 200}, kBlue, 5);
    writer.WriteBackground({1, 2, 3, 255}, false);
    writer.EndFrame();
    // From here on everything belongs to the second frame, which RecordMovie ends after this
    // callback. Neither this background nor the rectangle at depth 7 may show up.
    writer.WriteBackground({9, 9, 9, 255}, false);
    WriteFilledRectangle(writer, 3, {0, 200, 0, 200}, kGreen, 7);
  });
  const zmv::Movie movie = zmv::ParseMovie(bytes).movie;
  const std::vector<DisplayItem> items = BuildDisplayList(movie);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].depth, 5);
  EXPECT_EQ(items[0].characterId, 2);
  EXPECT_EQ(items[1].depth, 10);
  EXPECT_EQ(items[1].characterId, 1);
  EXPECT_EQ(items[1].matrix.tx, 100);
  EXPECT_EQ(items[1].matrix.ty, 200);
  EXPECT_FALSE(items[1].clipDepth.has_value());
  // RecordMovie writes a white background before the callback runs, so the last one set before the
  // first frame ends is the one that counts.
  EXPECT_EQ(BackgroundColour(movie), (zmv::Colour{1, 2, 3, 255}));
}

TEST(DisplayListTest, MovieWithoutFrameShowsNothingButItsBackground) {
  // The final false keeps RecordMovie from ending a frame, so the rectangle is placed but never
  // shown.
  const Bytes bytes = RecordMovie(
      {0, 400, 0, 400},
      [](MovieWriter& writer) {
        WriteFilledRectangle(writer, 1, {0, 400, 0, 400}, kRed, 1);
      },
      false);
  const zmv::Movie movie = zmv::ParseMovie(bytes).movie;
  EXPECT_TRUE(BuildDisplayList(movie).empty());
  const RenderResult result = RenderMovie(movie, {});
  ASSERT_NE(result.image, nullptr);
  // The rectangle covers the whole frame, so this pixel would be red had it been drawn.
  EXPECT_EQ(PixelAt(result.image.get(), 10, 10), kWhite);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("no frame"), std::string::npos);
}

TEST(PreviewArgumentsTest, AcceptsTheDocumentedFormAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
    double scale;
    Backdrop backdrop;
  };
  // Options may stand before or after the movie. Refused are a missing movie or output, an empty
  // output name, a second movie or a repeated -o, an option without its value, and an unknown
  // option or backdrop. A scale must be positive and finite and use up its whole text: 2x has a
  // tail, and 1e999 is too large for a double.
  const Case cases[] = {
      {{"movie.zmv", "-o", "out.png"}, true, 1.0, Backdrop::MovieColour},
      {{"-o", "out.png", "movie.zmv", "--scale", "2.5", "--background", "checker"},
       true,
       2.5,
       Backdrop::Checker},
      {{"movie.zmv", "--background", "white", "-o", "out.png", "--scale", "0.25"},
       true,
       0.25,
       Backdrop::White},
      {{}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv"}, false, 0, Backdrop::MovieColour},
      {{"-o", "out.png"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", ""}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "a.png", "-o", "b.png"}, false, 0, Backdrop::MovieColour},
      {{"a.zmv", "b.zmv", "-o", "out.png"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "0"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "-2"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "nan"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "inf"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "1e999"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--scale", "2x"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--background", "black"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--background"}, false, 0, Backdrop::MovieColour},
      {{"movie.zmv", "-o", "out.png", "--frobnicate"}, false, 0, Backdrop::MovieColour},
  };
  for (const Case& test : cases) {
    std::string line;
    for (const std::string& argument : test.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    const auto parsed = ParsePreviewArguments(test.arguments);
    if (!test.accepted) {
      EXPECT_TRUE(std::holds_alternative<std::string>(parsed));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<PreviewArguments>(parsed)) << std::get<std::string>(parsed);
    const PreviewArguments& arguments = std::get<PreviewArguments>(parsed);
    EXPECT_EQ(arguments.moviePath, "movie.zmv");
    EXPECT_EQ(arguments.pngPath, "out.png");
    // Exact comparison works because 1.0, 2.5 and 0.25 have exact binary forms.
    EXPECT_EQ(arguments.render.scale, test.scale);
    EXPECT_EQ(arguments.render.backdrop, test.backdrop);
    EXPECT_FALSE(arguments.help);
  }
  // Help is accepted on its own, without the movie and output that are otherwise required.
  const std::vector<std::string> help{"--help"};
  const auto parsed = ParsePreviewArguments(help);
  ASSERT_TRUE(std::holds_alternative<PreviewArguments>(parsed));
  EXPECT_TRUE(std::get<PreviewArguments>(parsed).help);
}

}  // namespace
}  // namespace zelta::preview::testing
