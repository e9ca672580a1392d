// Clips by text, image masks painted in a colour, and the clips the host cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "host/document/carried_glyphs.h"
#include "importer/pdf_import.h"
#include "tests/import/import_results.h"
#include "tests/import/point_box.h"
#include "tests/support/one_page_pdf.h"

namespace zelta::importer {
namespace {

using test_support::ArtOf;
using test_support::ChildrenOf;
using test_support::Mentions;
using test_support::Warnings;

using test_support::OnePagePdf;

const std::string kHelvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";

using Box = test_support::PointBox;

Box AnchorBox(const host::PathGeometry& path) {
  Box box;
  for (const host::Segment& s : path.segments) {
    for (platform::HostPoint p : {s.anchor, s.in, s.out}) box.Add(p);
  }
  return box;
}

// The closed path followed through its curves, as a polygon.
std::vector<platform::HostPoint> Polygon(const host::PathGeometry& path) {
  std::vector<platform::HostPoint> points;
  const std::size_t count = path.segments.size();
  for (std::size_t index = 0; index < count; ++index) {
    const host::Segment& a = path.segments[index];
    const host::Segment& b = path.segments[(index + 1) % count];
    for (int step = 0; step < 32; ++step) {
      const double t = step / 32.0, u = 1.0 - t;
      const auto at = [&](float p0, float p1, float p2, float p3) {
        return static_cast<float>(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
      };
      points.push_back({at(a.anchor.h, a.out.h, b.in.h, b.anchor.h), at(a.anchor.v, a.out.v, b.in.v, b.anchor.v)});
    }
  }
  return points;
}

// How often the closed path winds round the point (counterclockwise positive).
int Winding(const host::PathGeometry& path, float x, float y) {
  const std::vector<platform::HostPoint> polygon = Polygon(path);
  int winding = 0;
  for (std::size_t index = 0; index < polygon.size(); ++index) {
    const platform::HostPoint a = polygon[index];
    const platform::HostPoint b = polygon[(index + 1) % polygon.size()];
    const double side = (static_cast<double>(b.h) - a.h) * (y - a.v) - (x - a.h) * (static_cast<double>(b.v) - a.v);
    if (a.v <= y && b.v > y && side > 0) ++winding;
    if (a.v > y && b.v <= y && side < 0) --winding;
  }
  return winding;
}

// MuPDF's own outline box of a Helvetica glyph of the given size, its origin at (x, y), with
// the glyph mirrored left to right when mirrored (PDF space, the host's for these pages).
fz_rect GlyphBox(int unicode, float size, float x, float y, bool mirrored = false) {
  fz_context* context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_font* font = fz_new_base14_font(context, "Helvetica");
  const int gid = fz_encode_character(context, font, unicode);
  fz_path* path = fz_outline_glyph(context, font, gid, fz_pre_scale(fz_translate(x, y), mirrored ? -size : size, size));
  const fz_rect box = fz_bound_path(context, path, nullptr, fz_identity);
  fz_drop_path(context, path);
  fz_drop_font(context, font);
  fz_drop_context(context);
  return box;
}

void ExpectBox(const Box& box, const fz_rect& expected) {
  EXPECT_NEAR(box.left, expected.x0, 1e-3);
  EXPECT_NEAR(box.right, expected.x1, 1e-3);
  EXPECT_NEAR(box.bottom, expected.y0, 1e-3);
  EXPECT_NEAR(box.top, expected.y1, 1e-3);
}

float Advance(int unicode, float size) {
  fz_context* context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_font* font = fz_new_base14_font(context, "Helvetica");
  const float advance = fz_advance_glyph(context, font, fz_encode_character(context, font, unicode), 0) * size;
  fz_drop_font(context, font);
  fz_drop_context(context);
  return advance;
}

// The box of "Hi" in Helvetica of the given size, its origin at (x, y).
fz_rect HiBox(float size, float x, float y) {
  return fz_union_rect(GlyphBox('H', size, x, y), GlyphBox('i', size, x + Advance('H', size), y));
}

const host::PathGeometry& ClipOf(const host::Art& group) {
  EXPECT_EQ(group.type, platform::kArtTypeGroup);
  EXPECT_TRUE(group.clipped);
  static const host::PathGeometry none;
  if (group.firstChild == nullptr || group.firstChild->type != platform::kArtTypePath) return none;
  EXPECT_TRUE(group.firstChild->style.clip);
  return group.firstChild->path;
}

TEST(TextClipImport, ClipTextBecomesAClipGroupOfTheGlyphOutlines) {
  // "Hi" of 40 points at (10, 20) clipping a red square (render mode 7).
  const ImportResult result =
      ImportPdf(OnePagePdf("BT /F1 40 Tf 7 Tr 10 20 Td (Hi) Tj ET 1 0 0 rg 0 0 100 100 re f", kHelvetica), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(result.warnings.empty()) << Warnings(result);
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);  // mode 7 paints nothing itself
  const host::PathGeometry& clip = ClipOf(*art[0]);
  const std::vector<const host::Art*> clipped = ChildrenOf(*art[0]);
  ASSERT_EQ(clipped.size(), 2u);
  EXPECT_EQ(clipped[1]->type, platform::kArtTypePath);
  EXPECT_EQ(std::get<platform::ThreeColor>(clipped[1]->style.fill).red, 1.0f);

  // One path round both glyphs, where MuPDF puts them.
  ExpectBox(AnchorBox(clip), HiBox(40, 10, 20));
  const fz_rect h = GlyphBox('H', 40, 10, 20);
  const fz_rect i = GlyphBox('i', 40, 10 + Advance('H', 40), 20);
  // Filled non-zero it covers the glyphs and nothing between them: the stems of H and i, the
  // dot of the i, not the gap between the dot and the stem, the bar of the H but not above it.
  const float hMiddle = (h.x0 + h.x1) / 2, iMiddle = (i.x0 + i.x1) / 2;
  const float hLeftStem = h.x0 + 1.0f;
  EXPECT_NE(Winding(clip, hLeftStem, h.y0 + 1.0f), 0);
  EXPECT_NE(Winding(clip, h.x1 - 1.0f, h.y1 - 1.0f), 0);
  EXPECT_NE(Winding(clip, hMiddle, (h.y0 + h.y1) / 2), 0);
  EXPECT_EQ(Winding(clip, hMiddle, h.y1 - 2.0f), 0);
  EXPECT_EQ(Winding(clip, (h.x1 + i.x0) / 2, 30.0f), 0);
  EXPECT_NE(Winding(clip, iMiddle, i.y0 + 1.0f), 0);
  EXPECT_NE(Winding(clip, iMiddle, i.y1 - 1.0f), 0);
  EXPECT_EQ(Winding(clip, iMiddle, i.y1 - 5.2f), 0);  // between the dot and the stem
  EXPECT_EQ(Winding(clip, 50.0f, 80.0f), 0);
}

TEST(TextClipImport, OverlappingGlyphsThatRunOppositeWaysStillClipTheirUnion) {
  // An "I" and a mirrored one laid over it: their outlines run opposite ways round, and
  // joined as they come they would cancel where they overlap.
  const fz_rect upright = GlyphBox('I', 40, 20, 20);
  const float mirroredOrigin = 20 + (upright.x0 - 20) + (upright.x1 - 20) + 1.0f;  // one point to the right
  const fz_rect mirrored = GlyphBox('I', 40, mirroredOrigin, 20, true);
  ASSERT_LT(mirrored.x0, upright.x1);
  const ImportResult result = ImportPdf(
      OnePagePdf("BT /F1 40 Tf 7 Tr 20 20 Td (I) Tj -1 0 0 1 " + std::to_string(mirroredOrigin) +
                     " 20 Tm (I) Tj ET 0 0 100 100 re f",
                 kHelvetica),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);
  const host::PathGeometry& clip = ClipOf(*art[0]);
  ExpectBox(AnchorBox(clip), fz_union_rect(upright, mirrored));
  EXPECT_NE(Winding(clip, (mirrored.x0 + upright.x1) / 2, 30.0f), 0);  // both glyphs
  EXPECT_NE(Winding(clip, upright.x0 + 0.5f, 30.0f), 0);
  EXPECT_NE(Winding(clip, mirrored.x1 - 0.5f, 30.0f), 0);
}

TEST(TextClipImport, FillAndClipModeGivesTheFilledTextAndTheClip) {
  const ImportResult result =
      ImportPdf(OnePagePdf("BT /F1 40 Tf 4 Tr 0 0 1 rg 10 20 Td (Hi) Tj ET 1 0 0 rg 0 0 100 100 re f", kHelvetica), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(result.warnings.empty()) << Warnings(result);
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 2u);
  // Topmost first: the clip group (the square), then the text below it, filled blue.
  const host::PathGeometry& clip = ClipOf(*art[0]);
  ASSERT_EQ(art[1]->type, platform::kArtTypeText);
  const host::TextRun& run = art[1]->text.runs.front();
  EXPECT_EQ(run.characters, "Hi");
  ASSERT_TRUE(run.paint.fillPaint);
  EXPECT_EQ(std::get<platform::ThreeColor>(run.paint.fill).blue, 1.0f);
  // The clip is the text's own outline.
  std::vector<host::PageGlyph> glyphs;
  ASSERT_TRUE(host::CarriedPageGlyphs(art[1]->text, &glyphs));
  Box textBox;
  for (const host::PageGlyph& glyph : glyphs) {
    for (const auto& contour : glyph.contours) {
      for (const host::Segment& s : contour) {
        for (platform::HostPoint p : {s.anchor, s.in, s.out}) textBox.Add(p);
      }
    }
  }
  const Box clipBox = AnchorBox(clip);
  ExpectBox(clipBox, fz_make_rect(textBox.left, textBox.bottom, textBox.right, textBox.top));
}

TEST(TextClipImport, TextFilledWithATilingPatternIsItsOutlinePaintedWithThePattern) {
  const std::string pattern =
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10"
      " /Resources << >> /Length 12 >>\nstream\n0 0 5 5 re f\nendstream";
  const ImportResult result = ImportPdf(
      OnePagePdf("/Pattern cs /P1 scn BT /F1 40 Tf 10 20 Td (Hi) Tj ET", kHelvetica + " /Pattern << /P1 5 0 R >>",
                 {pattern}),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(result.warnings.empty()) << Warnings(result);
  ASSERT_EQ(result.document->Patterns().size(), 1u);
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 1u);
  // One path (filled non-zero, as glyphs are), not a compound path (even-odd).
  ASSERT_EQ(art[0]->type, platform::kArtTypePath);
  const auto& paint = std::get<host::PatternPaint>(art[0]->style.fill);
  EXPECT_EQ(paint.pattern, result.document->Patterns().front().get());
  ExpectBox(AnchorBox(art[0]->path), HiBox(40, 10, 20));
}

// Inline 8 x 8 image mask data, one byte a row: the top row's left half 0, the rest 1.
const std::string kMaskRows = "0FFFFFFFFFFFFFFF";

struct MaskCase {
  std::string name;
  std::string content;
  host::RasterColors colors;
  std::vector<std::uint8_t> color;  // the colour channels of every pixel
  std::uint8_t alpha;               // where the mask paints (elsewhere 0)
  bool paintsZeros;                 // the /Decode: 0 paints by default
  std::string warning;
};

TEST(ImageMaskImport, AStencilBecomesRasterArtOfItsColourWithTheMaskAsAlpha) {
  const std::string inlineMask = "BI /W 8 /H 8 /IM true /BPC 1 /F /AHx ID " + kMaskRows + "> EI";
  const std::string decoded = "BI /W 8 /H 8 /IM true /BPC 1 /D [1 0] /F /AHx ID " + kMaskRows + "> EI";
  const std::string placed = "80 0 0 40 10 20 cm ";
  const MaskCase cases[] = {
      {"red", "1 0 0 rg " + placed + inlineMask, host::RasterColors::kRgba, {255, 0, 0}, 255, true, ""},
      {"grey, decode inverted", "0.25 g " + placed + decoded, host::RasterColors::kGreyAlpha, {64}, 255, false, ""},
      {"half opaque, XObject", "/Half gs 0 0 1 rg " + placed + "/M Do", host::RasterColors::kRgba, {0, 0, 255}, 128,
       true, ""},
      {"process", "0 0 0 1 k " + placed + inlineMask, host::RasterColors::kRgba, {0, 0, 0}, 255, true,
       "an image mask painted in a process colour became RGB with alpha"},
  };
  const std::string maskBytes = "\x0f\xff\xff\xff\xff\xff\xff\xff";
  const std::string maskObject = "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true"
                                 " /BitsPerComponent 1 /Length 8 >>\nstream\n" + maskBytes + "\nendstream";
  for (const MaskCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ImportResult result = ImportPdf(
        OnePagePdf(testCase.content, "/ExtGState << /Half << /ca 0.5 >> >> /XObject << /M 5 0 R >>", {maskObject}), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
    ASSERT_EQ(art.size(), 1u);
    ASSERT_EQ(art[0]->type, platform::kArtTypeRaster);
    const host::RasterImage& image = *art[0]->raster.image;
    ASSERT_EQ(image.colors, testCase.colors);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    const std::size_t channels = testCase.color.size();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t* pixel = image.Row(y) + (channels + 1) * static_cast<std::size_t>(x);
        const bool zero = y == 0 && x < 4;
        const bool painted = zero == testCase.paintsZeros;
        // Unpainted pixels are white (image_pixels.h).
        const std::vector<std::uint8_t> white(channels, 255);
        EXPECT_EQ(std::vector<std::uint8_t>(pixel, pixel + channels), painted ? testCase.color : white)
            << x << ", " << y;
        EXPECT_EQ(pixel[channels], painted ? testCase.alpha : 0) << x << ", " << y;
      }
    }
    // Pixel (0, 0) at the top-left corner of the placed rectangle, (8, 8) at its bottom-right.
    const platform::HostMatrix& m = art[0]->raster.matrix;
    EXPECT_FLOAT_EQ(m.tx, 10.0f);
    EXPECT_FLOAT_EQ(m.ty, 60.0f);
    EXPECT_FLOAT_EQ(m.a * 8 + m.c * 8 + m.tx, 90.0f);
    EXPECT_FLOAT_EQ(m.b * 8 + m.d * 8 + m.ty, 20.0f);
    if (testCase.warning.empty()) {
      EXPECT_TRUE(result.warnings.empty()) << Warnings(result);
    } else {
      EXPECT_TRUE(Mentions(result, testCase.warning)) << Warnings(result);
    }
  }
}

// A stencil's pixels cost up to nine bytes each in the document; a large one is averaged down
// so that the document stays within what the host reads (a scanned page would exceed it).
TEST(ImageMaskImport, ALargeStencilIsAveragedDownToFitTheDocument) {
  // 2049 x 1025 pixels, the left 1024 columns painted: run-length encoded rows of 257 bytes.
  std::string rows;
  for (int row = 0; row < 1025; ++row) rows += std::string("\x81\x00\x81\xff\x00\xff", 6);
  rows += "\x80";
  const std::string mask = "<< /Type /XObject /Subtype /Image /Width 2049 /Height 1025 /ImageMask true"
                           " /BitsPerComponent 1 /Filter /RunLengthDecode /Length " + std::to_string(rows.size()) +
                           " >>\nstream\n" + rows + "\nendstream";
  const ImportResult result =
      ImportPdf(OnePagePdf("0 g 100 0 0 100 0 0 cm /M Do", "/XObject << /M 5 0 R >>", {mask}), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(Mentions(result, "an image mask of 2049 x 1025 pixels became raster art of 1025 x 513 pixels, "
                               "each the average of 2 x 2"))
      << Warnings(result);
  const host::Art& raster = *result.document->LayerAt(0)->firstArt;
  ASSERT_EQ(raster.type, platform::kArtTypeRaster);
  const host::RasterImage& image = *raster.raster.image;
  ASSERT_EQ(image.colors, host::RasterColors::kGreyAlpha);
  ASSERT_EQ(image.width, 1025);
  ASSERT_EQ(image.height, 513);
  const auto alpha = [&](int x, int y) { return image.Row(y)[2 * x + 1]; };
  EXPECT_EQ(image.Row(0)[0], 0);  // black
  EXPECT_EQ(alpha(0, 0), 255);
  EXPECT_EQ(alpha(511, 200), 255);
  EXPECT_EQ(alpha(512, 200), 0);
  EXPECT_EQ(alpha(1024, 0), 0);
  EXPECT_EQ(alpha(0, 512), 128);  // the last row of blocks holds one row of the mask
  // The mask's 2049 x 1025 pixels, 1024.5 x 512.5 of these, still cover the page.
  const platform::HostMatrix& m = raster.raster.matrix;
  EXPECT_NEAR(m.a * 1024.5, 100.0, 1e-3);
  EXPECT_NEAR(m.d * 512.5, -100.0, 1e-3);
  EXPECT_NEAR(m.ty, 100.0, 1e-4);
}

// MuPDF draws an image that carries a mask as a clip by the mask around the image; the
// image's raster art holds the mask as its alpha, at the image's own resolution.
TEST(ImageMaskImport, AnImageWithASoftMaskOrAStencilMaskIsRasterArtHoldingIt) {
  const std::string image = "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB"
                            " /BitsPerComponent 8 /Filter /ASCIIHexDecode /Length 13";
  const std::string softMask = "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray"
                               " /BitsPerComponent 8 /Filter /ASCIIHexDecode /Length 5 >>\nstream\nff80>\nendstream";
  // A stencil mask's 1 bits mask the image out.
  const std::string stencilMask = "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true"
                                  " /BitsPerComponent 1 /Filter /ASCIIHexDecode /Length 3 >>\nstream\n40>\nendstream";
  const std::vector<std::string> objects = {
      "<< " + image + " /SMask 6 0 R >>\nstream\nff000000ff00>\nendstream", softMask,
      "<< " + image + " /Mask 8 0 R >>\nstream\nff000000ff00>\nendstream", stencilMask};
  struct Case {
    std::string name, image;
    std::uint8_t alpha[2];
  };
  const Case cases[] = {{"soft mask", "/I", {255, 128}}, {"stencil mask", "/J", {255, 0}}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ImportResult result = ImportPdf(
        OnePagePdf("q 50 0 0 50 10 10 cm " + testCase.image + " Do Q", "/XObject << /I 5 0 R /J 7 0 R >>", objects), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    EXPECT_TRUE(result.warnings.empty()) << Warnings(result);
    const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
    ASSERT_EQ(art.size(), 1u);
    ASSERT_EQ(art[0]->type, platform::kArtTypeRaster);
    const host::RasterImage& pixels = *art[0]->raster.image;
    ASSERT_EQ(pixels.colors, host::RasterColors::kRgba);
    // A pixel of no opacity is white (image_pixels.h).
    const std::uint8_t green[3] = {testCase.alpha[1] == 0 ? std::uint8_t{255} : std::uint8_t{0}, 255,
                                   testCase.alpha[1] == 0 ? std::uint8_t{255} : std::uint8_t{0}};
    EXPECT_EQ(pixels.samples,
              (std::vector<std::uint8_t>{255, 0, 0, testCase.alpha[0], green[0], green[1], green[2], testCase.alpha[1]}));
  }
  // Half opaque, the image is drawn by MuPDF within its mask.
  const ImportResult translucent = ImportPdf(
      OnePagePdf("q /Half gs 50 0 0 50 10 10 cm /J Do Q", "/ExtGState << /Half << /ca 0.5 >> >> "
                 "/XObject << /I 5 0 R /J 7 0 R >>", objects), 1);
  ASSERT_NE(translucent.document, nullptr) << translucent.error;
  const host::Art* generic = translucent.document->LayerAt(0)->firstArt;
  ASSERT_NE(generic, nullptr);
  ASSERT_EQ(generic->type, platform::kArtTypeGeneric);
  ASSERT_NE(generic->firstChild, nullptr);
  const host::Art& drawn = *generic->firstChild;
  const host::RasterImage& pixels = *drawn.raster.image;
  ASSERT_EQ(pixels.colors, host::RasterColors::kRgb);
  // Only the left half (the red pixel) shows, at half opacity over the white page.
  EXPECT_NEAR(drawn.raster.matrix.tx, 10.0f, 0.5f);
  EXPECT_NEAR(pixels.width * drawn.raster.matrix.a, 25.0f, 0.5f);
  for (const int column : {0, pixels.width - 1}) {
    const std::uint8_t* pixel = pixels.Row(10) + 3 * column;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 3);
    EXPECT_NEAR(pixel[2], 128, 3);
  }
}

// Whether the flattened drawing's raster shows the white page at a page point (as it does
// outside the raster).
bool WhiteAt(const host::Art& raster, double x, double y) {
  const host::RasterImage& image = *raster.raster.image;
  const platform::HostMatrix& m = raster.raster.matrix;
  const long column = std::lround((x - m.tx) / m.a - 0.5), row = std::lround((y - m.ty) / m.d - 0.5);
  if (column < 0 || row < 0 || column >= image.width || row >= image.height) return true;
  const std::uint8_t* pixel = image.Row(static_cast<int>(row)) + 3 * column;
  return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

struct DrawnClipCase {
  std::string name;
  std::string content;
  std::string warning;
  std::vector<std::pair<float, float>> inside, outside;  // page points
};

// Clips the host cannot hold: what they clip becomes MuPDF's drawing of it, generic art.
TEST(DrawnClipImport, ClipsTheHostCannotHoldBecomeGenericArtOfWhatTheyClip) {
  const std::string shadingPattern =
      "/Pattern << /P2 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>";
  const std::string type3 =
      "/Font << /T3 << /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
      " /CharProcs << /sq 5 0 R >> /Encoding << /Type /Encoding /Differences [65 /sq] >> /FirstChar 65"
      " /LastChar 65 /Widths [1000] /Resources << >> >> >>";
  const std::string square = "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f";
  const std::string glyph = "<< /Length " + std::to_string(square.size()) + " >>\nstream\n" + square + "\nendstream";
  // More subpaths than one host path can join.
  std::string manyRectangles;
  for (int index = 0; index < 5500; ++index) {
    manyRectangles += std::to_string(10 + index % 50) + " " + std::to_string(10 + index / 50 % 50) + " 0.5 0.5 re ";
  }
  const DrawnClipCase cases[] = {
      {"a shading painting a stencil",
       "/Pattern cs /P2 scn q 80 0 0 40 10 20 cm BI /W 8 /H 8 /IM true /BPC 1 /F /AHx ID " + kMaskRows + "> EI Q",
       "art clipped by an image mask became generic art",
       {{12, 58}, {48, 56}},
       {{52, 58}, {12, 50}, {80, 30}}},
      {"Type 3 text", "BT /T3 20 Tf 7 Tr 10 10 Td (A) Tj ET 1 0 0 rg 0 0 100 100 re f",
       "art clipped by Type 3 text became generic art",
       {{11, 11}, {29, 29}},
       {{31, 20}, {20, 31}, {5, 5}}},
      {"a path of many subpaths", manyRectangles + "W n 1 0 0 rg 0 0 100 100 re f",
       "art clipped by a path of more segments than a host path holds became generic art",
       {{10.25f, 10.25f}, {59.25f, 59.25f}},
       {{10.75f, 10.75f}, {61, 61}, {5, 5}}},
  };
  for (const DrawnClipCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ImportResult result = ImportPdf(
        OnePagePdf(testCase.content, shadingPattern + " " + type3 + " /ExtGState << >>", {glyph}), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    EXPECT_TRUE(Mentions(result, testCase.warning)) << Warnings(result);
    const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
    ASSERT_EQ(art.size(), 1u);
    ASSERT_EQ(art[0]->type, platform::kArtTypeGeneric);
    const std::vector<const host::Art*> drawing = ChildrenOf(*art[0]);
    ASSERT_EQ(drawing.size(), 1u);
    ASSERT_EQ(drawing[0]->type, platform::kArtTypeRaster);
    ASSERT_EQ(drawing[0]->raster.image->colors, host::RasterColors::kRgb);
    for (const auto& [x, y] : testCase.inside) EXPECT_FALSE(WhiteAt(*drawing[0], x, y)) << x << ", " << y;
    for (const auto& [x, y] : testCase.outside) EXPECT_TRUE(WhiteAt(*drawing[0], x, y)) << x << ", " << y;
  }
}

}  // namespace
}  // namespace zelta::importer
