#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/document/art.h"
#include "importer/gradient_stops.h"
#include "importer/pdf_import.h"
#include "tests/import/import_results.h"
#include "tests/import/point_box.h"
#include "tests/support/one_page_pdf.h"

namespace zelta::importer {
namespace {

using test_support::ArtOf;
using test_support::Mentions;

using zelta::test_support::OnePagePdf;

// The page paints shading /Sh0 over everything (the sh operator).
ImportResult ImportShading(const std::string& shading, const std::string& content = "/Sh0 sh") {
  return ImportPdf(OnePagePdf(content, "/Shading << /Sh0 " + shading + " >>"), 1);
}

const host::Art& TopArt(const ImportResult& result) {
  const host::Art* art = result.document->LayerAt(0)->firstArt;
  EXPECT_NE(art, nullptr);
  return *art;
}

const host::GradientPaint& FillGradient(const host::Art& art) {
  const auto* paint = std::get_if<host::GradientPaint>(&art.style.fill);
  EXPECT_NE(paint, nullptr);
  static const host::GradientPaint none;
  return paint != nullptr ? *paint : none;
}

std::vector<float> Rgb(const host::Color& color) {
  const auto* rgb = std::get_if<platform::ThreeColor>(&color);
  EXPECT_NE(rgb, nullptr);
  return rgb != nullptr ? std::vector<float>{rgb->red, rgb->green, rgb->blue} : std::vector<float>{};
}

// Left, bottom, right, top of the path's anchors.
std::vector<float> Extent(const host::PathGeometry& path) {
  if (path.segments.empty()) return {};
  std::vector<float> extent = {path.segments[0].anchor.h, path.segments[0].anchor.v, path.segments[0].anchor.h,
                               path.segments[0].anchor.v};
  for (const host::Segment& segment : path.segments) {
    extent[0] = std::min(extent[0], segment.anchor.h);
    extent[1] = std::min(extent[1], segment.anchor.v);
    extent[2] = std::max(extent[2], segment.anchor.h);
    extent[3] = std::max(extent[3], segment.anchor.v);
  }
  return extent;
}

// The straight lines between the kept samples, at every sample: the largest miss.
float LargestMiss(const std::vector<ColorSample>& samples, const std::vector<std::size_t>& kept) {
  float miss = 0.0f;
  for (std::size_t stop = 0; stop + 1 < kept.size(); ++stop) {
    const ColorSample& a = samples[kept[stop]];
    const ColorSample& b = samples[kept[stop + 1]];
    for (std::size_t index = kept[stop]; index <= kept[stop + 1]; ++index) {
      const double share = (samples[index].position - a.position) / (b.position - a.position);
      for (std::size_t c = 0; c < a.components.size(); ++c) {
        const double line = a.components[c] + share * (b.components[c] - a.components[c]);
        miss = std::max(miss, static_cast<float>(std::fabs(line - samples[index].components[c])));
      }
    }
  }
  return miss;
}

std::vector<ColorSample> Sampled(float (*function)(double)) {
  std::vector<ColorSample> samples;
  for (int index = 0; index < 256; ++index) {
    const double t = index / 255.0;
    samples.push_back({t, {function(t), 0.5f}});
  }
  return samples;
}

TEST(GradientStops, TheFewestStopsStayWithinOneLevelOfTheSamples) {
  struct Case {
    const char* name;
    float (*function)(double);
    std::size_t fewest;  // 0: only bounded, not known exactly
  };
  const Case cases[] = {
      {"a straight ramp", [](double t) { return static_cast<float>(t); }, 2},
      {"constant", [](double) { return 0.25f; }, 2},
      {"a knee at 0.4", [](double t) { return static_cast<float>(t < 0.4 ? t * 2.0 : 0.8 - (t - 0.4) / 3.0); }, 0},
      {"a jump at one half", [](double t) { return t < 0.5 ? 0.0f : 1.0f; }, 4},
      {"a gamma curve", [](double t) { return static_cast<float>(std::pow(t, 2.2)); }, 0},
  };
  const float level = 1.0f / 255.0f;
  for (const Case& c : cases) {
    const auto samples = Sampled(c.function);
    const auto kept = FewestStops(samples, level);
    ASSERT_GE(kept.size(), 2u) << c.name;
    EXPECT_EQ(kept.front(), 0u) << c.name;
    EXPECT_EQ(kept.back(), 255u) << c.name;
    EXPECT_LE(LargestMiss(samples, kept), level) << c.name;
    if (c.fewest != 0) {
      EXPECT_EQ(kept.size(), c.fewest) << c.name;
    }
  }
  // A knee needs exactly one stop more than its ends wherever it falls between samples: at
  // most one more again where the knee lies between two samples.
  EXPECT_LE(FewestStops(Sampled(cases[2].function), level).size(), 4u);
  // A curve needs more than a line, but far fewer than its samples.
  const std::size_t curve = FewestStops(Sampled(cases[4].function), level).size();
  EXPECT_GT(curve, 8u);
  EXPECT_LT(curve, 40u);
  EXPECT_TRUE(FewestStops({}, level).empty());
  EXPECT_EQ(FewestStops({{0.0, {1.0f}}}, level).size(), 1u);
}

TEST(ShadingImport, AnAxialShadingOfTwoColoursBecomesALinearGradientAlongItsAxis) {
  const ImportResult result = ImportShading(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 10 90 50] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& art = TopArt(result);
  ASSERT_EQ(art.type, platform::kArtTypePath);
  const host::GradientPaint& paint = FillGradient(art);
  ASSERT_NE(paint.gradient, nullptr);
  EXPECT_EQ(paint.gradient->type, platform::kGradientLinear);
  EXPECT_NEAR(paint.origin.h, 10.0f, 1e-3);
  EXPECT_NEAR(paint.origin.v, 10.0f, 1e-3);
  EXPECT_NEAR(paint.angle, std::atan2(40.0, 80.0) * 180.0 / M_PI, 1e-3);
  EXPECT_NEAR(paint.length, std::hypot(80.0, 40.0), 1e-3);
  ASSERT_EQ(paint.gradient->stops.size(), 2u);
  EXPECT_EQ(paint.gradient->stops[0].rampPoint, 0.0f);
  EXPECT_EQ(paint.gradient->stops[1].rampPoint, 100.0f);
  EXPECT_EQ(Rgb(paint.gradient->stops[0].color), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(Rgb(paint.gradient->stops[1].color), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(art.path.segments.size(), 4u);  // it extends: the whole page
  EXPECT_FALSE(Mentions(result, "shading"));
}

TEST(ShadingImport, AnAxialShadingThatDoesNotExtendIsCutAtItsEnds) {
  // Vertical axis through the page from y = 30 to y = 70, in a scaled space: the page
  // transform changes the length but not the angle of the lines across the axis.
  const ImportResult result = ImportShading(
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 15 0 35]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
      "2 0 0 2 0 0 cm /Sh0 sh");
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& art = TopArt(result);
  const host::GradientPaint& paint = FillGradient(art);
  EXPECT_NEAR(paint.angle, 90.0f, 1e-3);
  EXPECT_NEAR(paint.length, 40.0f, 1e-3);
  float low = 1e9f, high = -1e9f;
  for (const host::Segment& segment : art.path.segments) {
    low = std::min(low, segment.anchor.v);
    high = std::max(high, segment.anchor.v);
  }
  EXPECT_NEAR(low, 30.0f, 1e-3);
  EXPECT_NEAR(high, 70.0f, 1e-3);
  // DeviceGray runs the other way in the host: black (gray 0) is grey 1.
  const auto* first = std::get_if<platform::GreyColor>(&paint.gradient->stops.front().color);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->grey, 1.0f);
}

TEST(ShadingImport, StitchedAndSampledFunctionsGiveTheirStopsBack) {
  // Red to green over the first 30 %, then green to blue.
  const ImportResult stitched = ImportShading(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Extend [true true]"
      " /Function << /FunctionType 3 /Domain [0 1] /Bounds [0.3] /Encode [0 1 0 1] /Functions ["
      " << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>"
      " << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >> ] >> >>");
  ASSERT_NE(stitched.document, nullptr) << stitched.error;
  const auto& stops = FillGradient(TopArt(stitched)).gradient->stops;
  ASSERT_GE(stops.size(), 3u);
  ASSERT_LE(stops.size(), 4u);  // the knee falls between two samples
  EXPECT_EQ(Rgb(stops.front().color), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(Rgb(stops.back().color), (std::vector<float>{0, 0, 1}));
  EXPECT_NEAR(stops[1].rampPoint, 30.0f, 100.0f / 255.0f);
  EXPECT_GT(Rgb(stops[1].color)[1], 0.99f);
  // A sampled function of three values, white to black to white: a tent.
  const ImportResult sampled = ImportPdf(
      OnePagePdf("/Sh0 sh", "/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0]"
                            " /Function 5 0 R >> >>",
                 {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 8 /Length 3 >>\n"
                  "stream\n" + std::string("\xff\0\xff", 3) + "\nendstream"}),
      1);
  ASSERT_NE(sampled.document, nullptr) << sampled.error;
  const auto& tent = FillGradient(TopArt(sampled)).gradient->stops;
  ASSERT_GE(tent.size(), 3u);
  ASSERT_LE(tent.size(), 4u);  // the peak falls between two samples
  EXPECT_NEAR(std::get<platform::GreyColor>(tent.front().color).grey, 0.0f, 1.0f / 255.0f);
  EXPECT_NEAR(std::get<platform::GreyColor>(tent.back().color).grey, 0.0f, 1.0f / 255.0f);
  for (std::size_t inner = 1; inner + 1 < tent.size(); ++inner) {
    EXPECT_NEAR(tent[inner].rampPoint, 50.0f, 100.0f / 255.0f);
    EXPECT_GT(std::get<platform::GreyColor>(tent[inner].color).grey, 0.99f);
  }
}

TEST(ShadingImport, ARadialShadingOfTwoCirclesBecomesARadialGradient) {
  // Concentric, not extended: the ring between the circles, a compound path with a hole.
  const ImportResult ring = ImportShading(
      "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 10 50 50 40]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0 1] /N 1 >> >>");
  ASSERT_NE(ring.document, nullptr) << ring.error;
  const host::Art& compound = TopArt(ring);
  ASSERT_EQ(compound.type, platform::kArtTypeCompoundPath);
  ASSERT_NE(compound.firstChild, nullptr);
  ASSERT_NE(compound.firstChild->next, nullptr);
  const host::GradientPaint& paint = FillGradient(*compound.firstChild);
  EXPECT_EQ(paint.gradient->type, platform::kGradientRadial);
  EXPECT_NEAR(paint.origin.h, 50.0f, 1e-3);
  EXPECT_NEAR(paint.origin.v, 50.0f, 1e-3);
  EXPECT_NEAR(paint.length, 40.0f, 1e-3);
  EXPECT_EQ(paint.highlightFactor, 0.0f);
  ASSERT_EQ(paint.gradient->stops.size(), 2u);
  EXPECT_NEAR(paint.gradient->stops[0].rampPoint, 25.0f, 1e-3);  // the inner circle's share
  EXPECT_EQ(Rgb(paint.gradient->stops[0].color), (std::vector<float>{1, 1, 0}));

  // A point inside a larger circle, left of its centre, extended: the highlight.
  const ImportResult focus = ImportShading(
      "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [40 50 0 50 50 40] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0 0] /N 1 >> >>");
  ASSERT_NE(focus.document, nullptr) << focus.error;
  const host::Art& path = TopArt(focus);
  ASSERT_EQ(path.type, platform::kArtTypePath);
  const host::GradientPaint& lit = FillGradient(path);
  EXPECT_NEAR(lit.highlightFactor, 0.25f, 1e-5);
  EXPECT_NEAR(std::fabs(lit.angle), 180.0f, 1e-3);
  EXPECT_EQ(lit.gradient->stops[0].rampPoint, 0.0f);
}

TEST(ShadingImport, ARadialShadingSqueezedIntoAnEllipseKeepsItsRadiusInPoints) {
  // A circle of radius 10 stretched 4 times across and halved upwards: an ellipse of
  // semi-axes 40 and 5 on the page, as an SVG gradient in object-box units arrives.
  const ImportResult result = ImportShading(
      "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [10 80 0 10 80 10] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0 1] /N 1 >> >>",
      "4 0 0 0.5 0 0 cm /Sh0 sh");
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::GradientPaint& paint = FillGradient(TopArt(result));
  ASSERT_NE(paint.gradient, nullptr);
  EXPECT_EQ(paint.gradient->type, platform::kGradientRadial);
  EXPECT_NEAR(paint.origin.h, 40.0f, 1e-3);
  EXPECT_NEAR(paint.origin.v, 40.0f, 1e-3);
  const platform::HostMatrix& m = paint.matrix;
  EXPECT_NEAR(m.a * m.d - m.b * m.c, 1.0f, 1e-4);
  EXPECT_NEAR(paint.length, std::sqrt(40.0 * 5.0), 1e-3);
  // The same ellipse: its semi-axes are the matrix's columns times the length.
  EXPECT_NEAR(std::hypot(m.a, m.b) * paint.length, 40.0f, 1e-3);
  EXPECT_NEAR(std::hypot(m.c, m.d) * paint.length, 5.0f, 1e-3);
}

TEST(ShadingImport, AShadingPatternFillIsAGradientInsideThePathsClip) {
  const ImportResult result = ImportPdf(
      OnePagePdf("/Pattern cs /P0 scn 20 20 30 30 re f",
                 "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB"
                 " /Coords [20 0 50 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [1 0 1] /N 1 >>"
                 " /Extend [true true] >> >> >>"),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& group = TopArt(result);
  ASSERT_EQ(group.type, platform::kArtTypeGroup);
  EXPECT_TRUE(group.clipped);
  ASSERT_NE(group.firstChild, nullptr);
  ASSERT_NE(group.firstChild->next, nullptr);
  const host::Art& painted = *group.firstChild->next;
  const host::GradientPaint& paint = FillGradient(painted);
  EXPECT_NEAR(paint.length, 30.0f, 1e-3);
  EXPECT_NEAR(paint.angle, 0.0f, 1e-3);
  // The gradient is painted on no more than the clip lets through: the filled square, not the
  // page, so that a reader spreading the gradient over the painted path's bounds sees the
  // square's.
  EXPECT_EQ(Extent(painted.path), (std::vector<float>{20, 20, 50, 50}));

  // Within clips in clips, the part all of them let through.
  const ImportResult nested = ImportShading(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [1 0 1] /N 1 >> >>",
      "q 10 10 30 30 re W n q 20 0 50 100 re W n /Sh0 sh Q Q");
  ASSERT_NE(nested.document, nullptr) << nested.error;
  const host::Art& outer = TopArt(nested);
  ASSERT_EQ(outer.type, platform::kArtTypeGroup);
  const host::Art* inner = outer.firstChild != nullptr ? outer.firstChild->next : nullptr;
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->type, platform::kArtTypeGroup);
  ASSERT_NE(inner->firstChild, nullptr);
  ASSERT_NE(inner->firstChild->next, nullptr);
  EXPECT_EQ(Extent(inner->firstChild->next->path), (std::vector<float>{20, 10, 40, 40}));
}

// A line from (20, 50) to (80, 50), 4 wide, stroked with a shading pattern: MuPDF clips by
// the stroke's outline and paints the shading inside.
ImportResult ImportShadedStroke(const std::string& shading) {
  return ImportPdf(OnePagePdf("/Pattern CS /P0 SCN 4 w 20 50 m 80 50 l S",
                              "/Pattern << /P0 << /PatternType 2 /Shading " + shading + " >> >>"),
                   1);
}

TEST(ShadingImport, AShadingStrokeIsThePathStrokedWithItsGradient) {
  const ImportResult result = ImportShadedStroke(
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 0 80 0] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);  // nothing floods the page
  ASSERT_EQ(art[0]->type, platform::kArtTypePath);
  EXPECT_FALSE(art[0]->style.fillPaint);
  ASSERT_TRUE(art[0]->style.strokePaint);
  EXPECT_EQ(art[0]->style.strokeWidth, 4.0f);
  const auto* paint = std::get_if<host::GradientPaint>(&art[0]->style.stroke);
  ASSERT_NE(paint, nullptr);
  EXPECT_NEAR(paint->origin.h, 20.0f, 1e-3);
  EXPECT_NEAR(paint->length, 60.0f, 1e-3);
  ASSERT_EQ(art[0]->path.segments.size(), 2u);
  EXPECT_EQ(art[0]->path.segments[1].anchor.h, 80.0f);
  EXPECT_FALSE(Mentions(result, "left out"));
}

TEST(ShadingImport, AShadingStrokeThatIsNoGradientIsDrawnIntoPixelsWithinTheStrokesOutline) {
  const ImportResult result = ImportShadedStroke(
      "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [100 0 0 100 0 0]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);
  ASSERT_EQ(art[0]->type, platform::kArtTypeGeneric);
  ASSERT_NE(art[0]->firstChild, nullptr);
  const host::Art& raster = *art[0]->firstChild;
  ASSERT_EQ(raster.type, platform::kArtTypeRaster);
  const host::RasterImage& image = *raster.raster.image;
  ASSERT_EQ(image.colors, host::RasterColors::kRgb);
  const platform::HostMatrix& m = raster.raster.matrix;
  const auto whiteAt = [&](double x, double y) {
    const long column = std::lround((x - m.tx) / m.a), row = std::lround((y - m.ty) / m.d);
    if (column < 0 || row < 0 || column >= image.width || row >= image.height) return true;
    const std::uint8_t* pixel = image.Row(static_cast<int>(row)) + 3 * column;
    return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
  };
  // The shading on the line, the white page beside it and beyond its butt ends.
  EXPECT_FALSE(whiteAt(50, 50));
  EXPECT_TRUE(whiteAt(50, 45));
  EXPECT_TRUE(whiteAt(50, 55));
  EXPECT_TRUE(whiteAt(10, 50));
  EXPECT_TRUE(whiteAt(90, 50));
  EXPECT_TRUE(Mentions(result, "function-based shading painting a stroke became generic art"));
  EXPECT_FALSE(Mentions(result, "left out"));
}

TEST(ShadingImport, AShadingClippedByTextIsAGradientInsideTheTextsClip) {
  // "I" of 40 points clipping an axial shading (text render mode 7).
  const ImportResult result = ImportPdf(
      OnePagePdf("BT /F1 40 Tf 7 Tr 40 40 Td (I) Tj ET /Sh0 sh",
                 "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>"
                 " /Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]"
                 " /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"
                 " >> >>"),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(result.warnings.empty());
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);
  const host::Art& group = *art[0];
  ASSERT_EQ(group.type, platform::kArtTypeGroup);
  EXPECT_TRUE(group.clipped);
  ASSERT_NE(group.firstChild, nullptr);
  // The letter's outline (about 4 x 29 points) clips the gradient-filled page.
  const host::Art& clip = *group.firstChild;
  EXPECT_TRUE(clip.style.clip);
  const test_support::PointBox box = test_support::AnchorPointBox(clip.path);
  EXPECT_GT(box.left, 40.0f);
  EXPECT_LT(box.right, 50.0f);
  EXPECT_NEAR(box.bottom, 40.0f, 0.5f);
  EXPECT_NEAR(box.top, 40.0f + 0.718f * 40, 1.0f);
  ASSERT_NE(clip.next, nullptr);
  EXPECT_EQ(clip.next->next, nullptr);
  ASSERT_EQ(clip.next->type, platform::kArtTypePath);
  EXPECT_NEAR(FillGradient(*clip.next).length, 100.0f, 1e-3);
}

// One Coons patch over the square 10..90, the corners red, green, blue and white, in the
// stream's order (p00, p03, p33, p30); coordinates are bytes, decoded as they are.
std::string SquarePatch() {
  const unsigned char data[] = {
      0,                                                                      // flag
      10, 10, 10, 37, 10, 63, 10, 90, 37, 90, 63, 90,                          // p00 p01 p02 p03 p13 p23
      90, 90, 90, 63, 90, 37, 90, 10, 63, 10, 37, 10,                          // p33 p32 p31 p30 p20 p10
      255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};                         // colours
  return std::string(reinterpret_cast<const char*>(data), sizeof data);
}

TEST(ShadingImport, ACoonsPatchBecomesAMeshWithItsCornerColours) {
  const std::string data = SquarePatch();
  const ImportResult result = ImportPdf(
      OnePagePdf("/Sh0 sh", "/Shading << /Sh0 5 0 R >>",
                 {"<< /ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8"
                  " /BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1] /Length " +
                  std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream"}),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& mesh = TopArt(result);
  ASSERT_EQ(mesh.type, platform::kArtTypeMesh);
  ASSERT_EQ(mesh.mesh.columns, 1);
  ASSERT_EQ(mesh.mesh.rows, 1);
  ASSERT_EQ(mesh.mesh.vertices.size(), 4u);
  struct Corner {
    int vertex;
    float h, v;
    std::vector<float> rgb;
  };
  // Vertex (i, j) at j * 2 + i: i from p0j to p3j.
  const Corner corners[] = {{0, 10, 10, {1, 0, 0}}, {1, 90, 10, {1, 1, 1}}, {2, 10, 90, {0, 1, 0}},
                            {3, 90, 90, {0, 0, 1}}};
  for (const Corner& corner : corners) {
    const host::MeshVertex& vertex = mesh.mesh.vertices[corner.vertex];
    EXPECT_EQ(vertex.point.h, corner.h) << corner.vertex;
    EXPECT_EQ(vertex.point.v, corner.v) << corner.vertex;
    EXPECT_EQ(Rgb(vertex.color), corner.rgb) << corner.vertex;
  }
  // The edge from p00 up to p03 leaves through p01, the one to p30 through p10.
  EXPECT_EQ(mesh.mesh.vertices[0].tangents[host::MeshTangentIndex(1, 0)].v, 37.0f);
  EXPECT_EQ(mesh.mesh.vertices[0].tangents[host::MeshTangentIndex(0, 0)].h, 37.0f);
  EXPECT_EQ(mesh.mesh.vertices[3].tangents[host::MeshTangentIndex(0, 1)].h, 63.0f);
  EXPECT_TRUE(result.warnings.empty());
}

TEST(ShadingImport, ATensorPatchContinuingTheLastSharesItsEdgeAndLosesItsInnerPoints) {
  const unsigned char data[] = {
      // The square patch as a tensor patch whose inner points lie where a Coons patch has them.
      0, 10, 10, 10, 37, 10, 63, 10, 90, 37, 90, 63, 90, 90, 90, 90, 63, 90, 37, 90, 10, 63, 10, 37, 10,
      37, 37, 37, 63, 63, 63, 63, 37,                            // p11 p12 p22 p21
      255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255,
      // Continuing from its edge p03 .. p33 (flag 1): eight boundary points, four inner points
      // far from Coons ones, the two new corners' colours (yellow, cyan).
      1, 90, 80, 90, 70, 90, 60, 70, 60, 50, 60, 30, 60, 10, 70, 10, 80,
      50, 50, 50, 50, 50, 50, 50, 50,
      255, 255, 0, 0, 255, 255};
  const std::string stream(reinterpret_cast<const char*>(data), sizeof data);
  const ImportResult result = ImportPdf(
      OnePagePdf("/Sh0 sh", "/Shading << /Sh0 5 0 R >>",
                 {"<< /ShadingType 7 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8"
                  " /BitsPerFlag 8 /Decode [0 255 0 255 0 1 0 1 0 1] /Length " +
                  std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream"}),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const auto meshes = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(meshes.size(), 2u);
  // The later patch lies on top: its first corners are the shared edge's ends.
  const auto& vertices = meshes[0]->mesh.vertices;
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[0].point.h, 10.0f);
  EXPECT_EQ(vertices[0].point.v, 90.0f);
  EXPECT_EQ(Rgb(vertices[0].color), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(vertices[2].point.h, 90.0f);
  EXPECT_EQ(vertices[2].point.v, 90.0f);
  EXPECT_EQ(Rgb(vertices[2].color), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(vertices[2].tangents[host::MeshTangentIndex(0, 0)].v, 80.0f);  // p13 of the new patch
  EXPECT_EQ(Rgb(vertices[3].color), (std::vector<float>{1, 1, 0}));
  EXPECT_EQ(Rgb(vertices[1].color), (std::vector<float>{0, 1, 1}));
  EXPECT_TRUE(Mentions(result, "tensor-product patches became Coons patches"));
  EXPECT_EQ(result.warnings.size(), 1u);  // and nothing else
}

TEST(ShadingImport, AFunctionBasedShadingBecomesRasterArtWithAWarning) {
  const ImportResult result = ImportShading(
      "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [50 0 0 50 25 25]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>");
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& raster = TopArt(result);
  ASSERT_EQ(raster.type, platform::kArtTypeRaster);
  EXPECT_TRUE(Mentions(result, "function-based shading became raster art at 150 pixels per inch"));
  // 50 points at 150 pixels per inch.
  ASSERT_NE(raster.raster.image, nullptr);
  EXPECT_NEAR(raster.raster.image->width, 50 * 150 / 72, 2);
}

}  // namespace
}  // namespace zelta::importer
