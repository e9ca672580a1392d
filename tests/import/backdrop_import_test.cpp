// Flattened art holds what lies below it: the page drawn up to and including the art, opaque.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/document/art.h"
#include "host/document/document.h"
#include "importer/import_file.h"
#include "importer/pdf_import.h"
#include "tests/import/import_results.h"
#include "tests/support/one_page_pdf.h"
#include "tests/support/temporary_folder.h"

namespace zelta::importer {
namespace {

using test_support::Mentions;
using test_support::Warnings;

using test_support::OnePagePdf;

struct Rgb {
  int red, green, blue;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

// The generic art objects of the document, topmost first, depth first.
void CollectGeneric(const host::Art* art, std::vector<const host::Art*>& found) {
  for (; art != nullptr; art = art->next) {
    if (art->type == platform::kArtTypeGeneric) {
      found.push_back(art);
      continue;
    }
    CollectGeneric(art->firstChild, found);
  }
}

std::vector<const host::Art*> GenericArt(const host::Document& document) {
  std::vector<const host::Art*> found;
  for (std::int32_t layer = 0; layer < document.LayerCount(); ++layer) {
    CollectGeneric(document.LayerAt(layer)->firstArt, found);
  }
  return found;
}

// The raster a generic art object holds.
const host::Art& RasterOf(const host::Art& generic) {
  EXPECT_NE(generic.firstChild, nullptr);
  EXPECT_EQ(generic.firstChild->type, platform::kArtTypeRaster);
  return *generic.firstChild;
}

// The raster's colour at a page point (y up); the page's white outside it.
Rgb ColourAt(const host::Art& raster, double x, double y) {
  const host::RasterImage& image = *raster.raster.image;
  const platform::HostMatrix& m = raster.raster.matrix;
  const long column = std::lround(std::floor((x - m.tx) / m.a)), row = std::lround(std::floor((y - m.ty) / m.d));
  if (column < 0 || row < 0 || column >= image.width || row >= image.height) return {255, 255, 255};
  const int channels = image.colors == host::RasterColors::kRgba ? 4 : 3;
  const std::uint8_t* pixel = image.Row(static_cast<int>(row)) + channels * column;
  return {pixel[0], pixel[1], pixel[2]};
}

const std::string kStates = "/ExtGState << /Half << /ca 0.5 >> /Multiply << /BM /Multiply >> >>";

struct PointCase {
  double x, y;
  Rgb expected;
};

// A red square (10..60) below a frame (40..90, its hole 50..80) that the document cannot
// hold: the frame's raster spans its box, and shows there, opaque, the frame over the red
// square, the red square through the hole, and the white page.
TEST(Backdrop, FlattenedArtHoldsThePageBelowItOpaque) {
  struct Case {
    std::string name, paint;
    Rgb overRed, overWhite;
  };
  const Case cases[] = {
      {"half-opaque blue", "/Half gs 0 0 1 rg", {128, 0, 128}, {128, 128, 255}},
      // A blend mode now acts on the art below: yellow multiplied with red is red.
      {"yellow multiplying", "/Multiply gs 1 1 0 rg", {255, 0, 0}, {255, 255, 0}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ImportResult result = ImportPdf(
        OnePagePdf("1 0 0 rg 10 10 50 50 re f " + testCase.paint + " 40 40 50 50 re 50 50 30 30 re f*", kStates), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    EXPECT_TRUE(Mentions(result, "became generic art holding its pixels at 144 dpi")) << Warnings(result);
    const std::vector<const host::Art*> generic = GenericArt(*result.document);
    ASSERT_EQ(generic.size(), 1u);
    const host::Art& raster = RasterOf(*generic[0]);
    const host::RasterImage& image = *raster.raster.image;
    ASSERT_EQ(image.colors, host::RasterColors::kRgb);
    EXPECT_EQ(image.width, 100);  // the frame's 50 points at two pixels a point
    EXPECT_EQ(image.height, 100);
    const PointCase points[] = {
        {45, 45, testCase.overRed}, {85, 85, testCase.overWhite}, {55, 55, {255, 0, 0}}, {70, 70, {255, 255, 255}}};
    for (const PointCase& point : points) {
      const Rgb seen = ColourAt(raster, point.x, point.y);
      EXPECT_TRUE(Near(seen, point.expected, 3)) << point.x << ", " << point.y << ": " << seen;
    }
  }
}

// The host's clip group around flattened art clips its raster; drawn clipped into the raster
// as well, the clip's edge would be blended in twice and fade.
TEST(Backdrop, AClipGroupTheArtLiesInIsNotDrawnIntoItsPixels) {
  const ImportResult result =
      ImportPdf(OnePagePdf("1 0 0 rg 0 0 100 100 re f q 20 20 60 60 re W n /Half gs 0 0 1 rg 0 0 100 100 re f Q",
                           kStates),
                1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art* group = result.document->LayerAt(0)->firstArt;
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->type, platform::kArtTypeGroup);
  EXPECT_TRUE(group->clipped);
  const std::vector<const host::Art*> generic = GenericArt(*result.document);
  ASSERT_EQ(generic.size(), 1u);
  const host::Art& raster = RasterOf(*generic[0]);
  for (const PointCase& point : {PointCase{50, 50, {128, 0, 128}}, PointCase{10, 10, {128, 0, 128}}}) {
    const Rgb seen = ColourAt(raster, point.x, point.y);
    EXPECT_TRUE(Near(seen, point.expected, 3)) << point.x << ", " << point.y << ": " << seen;
  }
}

// A hidden optional-content layer's art is no part of what the page shows below, but for art
// on that layer itself, which holds its own layer's art below.
TEST(Backdrop, ArtOnHiddenLayersIsLeftOutButForTheArtsOwnLayer) {
  const std::string catalog = "/OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [6 0 R] >> >>";
  const std::string resources = "/Properties << /Shown 5 0 R /Hidden 6 0 R >> " + kStates;
  const std::vector<std::string> layers = {"<< /Type /OCG /Name (Shown) >>", "<< /Type /OCG /Name (Hidden) >>"};
  struct Case {
    std::string name, content;
    Rgb expected;  // at (20, 20), over the green square
  };
  const Case cases[] = {
      {"on a shown layer",
       "/OC /Hidden BDC 0 1 0 rg 10 10 30 30 re f EMC /OC /Shown BDC /Half gs 0 0 1 rg 0 0 50 50 re f EMC",
       {128, 128, 255}},
      {"on the hidden layer itself",
       "/OC /Hidden BDC 0 1 0 rg 10 10 30 30 re f /Half gs 0 0 1 rg 0 0 50 50 re f EMC", {0, 128, 128}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const ImportResult result =
        ImportPdf(OnePagePdf(testCase.content, resources, layers, {100, 100, catalog}), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    const std::vector<const host::Art*> generic = GenericArt(*result.document);
    ASSERT_EQ(generic.size(), 1u);
    const Rgb seen = ColourAt(RasterOf(*generic[0]), 20, 20);
    EXPECT_TRUE(Near(seen, testCase.expected, 3)) << seen;
  }
}

// The drawing below is run again call by call as the art device got it; a tiling pattern's
// tile used again, which MuPDF would draw from its cache, must still come call by call, or the
// runs would not stop at the same place.
TEST(Backdrop, APatternBelowIsDrawnAsTheArtDeviceReadIt) {
  const std::string tile = "0 0 5 5 re 5 5 5 5 re f";
  const std::string pattern = "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10]"
                              " /XStep 10 /YStep 10 /Resources << >> /Length " + std::to_string(tile.size()) +
                              " >>\nstream\n" + tile + "\nendstream";
  const ImportResult result = ImportPdf(
      OnePagePdf("/Pattern cs /P1 scn 0 0 100 50 re f 0 50 100 50 re f /Half gs 0 0 1 rg 20 20 40 40 re f",
                 "/Pattern << /P1 5 0 R >> " + kStates, {pattern}),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_FALSE(Mentions(result, "what lies below")) << Warnings(result);
  const std::vector<const host::Art*> generic = GenericArt(*result.document);
  ASSERT_EQ(generic.size(), 1u);
  const host::Art& raster = RasterOf(*generic[0]);
  ASSERT_EQ(raster.raster.image->colors, host::RasterColors::kRgb);
  // A black cell and a white one of the checkerboard, each under the half-opaque blue.
  for (const PointCase& point : {PointCase{22.5, 22.5, {0, 0, 128}}, PointCase{27.5, 22.5, {128, 128, 255}}}) {
    const Rgb seen = ColourAt(raster, point.x, point.y);
    EXPECT_TRUE(Near(seen, point.expected, 3)) << point.x << ", " << point.y << ": " << seen;
  }
}

// Each flattened object redraws the page up to itself: beyond the import's budget of drawing
// calls for that, flattened art holds only its own pixels again, with a warning.
TEST(Backdrop, BeyondTheBudgetFlattenedArtHoldsOnlyItsOwnPixels) {
  const std::string content =
      "1 0 0 rg 0 0 50 50 re f /Half gs 0 0 1 rg 10 10 20 20 re f 0 1 0 rg 30 30 20 20 re f";
  // The first square's backdrop takes a few calls, the second's a few more: four calls leave
  // room for the first only.
  const ImportResult result = ImportPdf(OnePagePdf(content, kStates), 1, 4);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(Mentions(result, "without what lies below it")) << Warnings(result);
  const std::vector<const host::Art*> generic = GenericArt(*result.document);
  ASSERT_EQ(generic.size(), 2u);
  // Topmost first: the green square, then the blue one.
  const host::Art& green = RasterOf(*generic[0]);
  const host::Art& blue = RasterOf(*generic[1]);
  EXPECT_EQ(green.raster.image->colors, host::RasterColors::kRgba);
  EXPECT_EQ(blue.raster.image->colors, host::RasterColors::kRgb);
  const Rgb seen = ColourAt(blue, 20, 20);
  EXPECT_TRUE(Near(seen, Rgb{128, 0, 128}, 3)) << seen;
  const host::RasterImage& own = *green.raster.image;
  const std::uint8_t* pixel = own.Row(own.height / 2) + 4 * (own.width / 2);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_NEAR(pixel[3], 128, 3);
}

class SvgBackdrop : public host::testing::TemporaryFolderTest {};

// An SVG's layers are pages read one above the other: art on an upper layer holds the layers
// below it (a hidden one left out), on the SVG's own pixel grid, and the white page where
// nothing is (the page primer, all but invisible, leaves it white).
TEST_F(SvgBackdrop, AnUpperLayerHoldsTheShownLayersBelow) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
      "<g id='below'><rect x='10' y='10' width='40' height='40' fill='#ff0000'/></g>"
      "<g id='hidden' display='none'><rect x='10' y='10' width='80' height='80' fill='#00ff00'/></g>"
      "<g id='above'><path d='M30 30h40v40h-40z M40 40v20h20v-20z' fill-rule='evenodd' fill='#0000ff'"
      " fill-opacity='0.5'/></g></svg>";
  WriteText(folder_ / "layers.svg", svg);
  const ImportResult result = ImportFile(folder_ / "layers.svg", 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(Mentions(result, "became generic art holding its pixels at 192 dpi")) << Warnings(result);
  ASSERT_EQ(result.document->LayerCount(), 3);
  const std::vector<const host::Art*> generic = GenericArt(*result.document);
  ASSERT_EQ(generic.size(), 1u);
  const host::Art& raster = RasterOf(*generic[0]);
  ASSERT_EQ(raster.raster.image->colors, host::RasterColors::kRgb);
  // 40 pixels of 0.75 point, two raster pixels each.
  EXPECT_EQ(raster.raster.image->width, 80);
  struct SvgPoint {
    double x, y;  // SVG pixels, y down
    Rgb expected;
    int tolerance;
  };
  const SvgPoint points[] = {
      {35, 35, {128, 0, 128}, 3},    // the frame over the red square
      {65, 65, {128, 128, 255}, 3},  // the frame over the page
      {45, 45, {255, 0, 0}, 0},      // the red square through the hole
      {55, 55, {255, 255, 255}, 0},  // the page through the hole
  };
  for (const SvgPoint& point : points) {
    const Rgb seen = ColourAt(raster, point.x * 0.75, 75 - point.y * 0.75);
    EXPECT_TRUE(Near(seen, point.expected, point.tolerance)) << point.x << ", " << point.y << ": " << seen;
  }
}

}  // namespace
}  // namespace zelta::importer
