/*
 * Feeds small PDF and SVG sources, written out as strings, to ImportPdf and ImportFile and
 * compares the host document that comes back with values worked out from the source's own numbers.
 * A test first asserts that result.document is not null, printing result.error if it is, and only
 * then walks the art. Art hangs in linked lists with the topmost object first, so what the content
 * stream draws last is met first. Tests of files go through a fixture that writes them to a folder
 * of its own. The second half, on tiling patterns, uses the helpers and the fixture of the first,
 * since the unnamed namespaces of one source file are the same namespace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "host/document/carried_glyphs.h"
#include "host/document/document_loader.h"
#include "host/document/document_writer.h"
#include "host/document/expand_art.h"
#include "importer/import_file.h"
#include "importer/pdf_import.h"
#include "platform/error_codes.h"
#include "tests/import/import_results.h"
#include "tests/import/point_box.h"
#include "tests/support/one_page_pdf.h"

namespace zelta::importer {
namespace {

using test_support::ArtOf;

using Box = test_support::PointBox;

// A one-page PDF of 100 x 100 points with the given content stream, resources and catalog
// entries.
std::string MakePdf(const std::string& content, const std::string& resources = "",
                    const std::string& catalogExtra = "", const std::vector<std::string>& extraObjects = {}) {
  // The tests count on the numbering of the extra objects: the first of them is object 5 and the
  // next is object 6, which is why resources and catalog entries say 5 0 R and 6 0 R. Changing how
  // many objects come before them breaks those references.
  return test_support::OnePagePdf(content, resources, extraObjects, {100, 100, catalogExtra});
}

// Returns the layer's topmost art and does not check that nothing follows it; a test that needs a
// single object looks at next or at the list's size as well. The layer must hold some art. The
// check is an EXPECT because a fatal ASSERT cannot stand in a function that returns a value.
const host::Art& OnlyArt(const host::Document& document, int layer = 0) {
  const host::Art* art = document.LayerAt(layer)->firstArt;
  EXPECT_NE(art, nullptr);
  return *art;
}

// The rectangle runs from (0, 0) to (10, 5) and is moved by (10, 20), so its box must be 10 to 20
// across and 20 to 25 up. A lost transform would leave it at the origin, and a flipped y would put
// it near the page's top.
TEST(PdfImport, PathsArePlacedInPointsWithYUpAndTransformsApplied) {
  const ImportResult result = ImportPdf(MakePdf("1 0 0 1 10 20 cm 0 0 10 5 re f"), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_EQ(result.document->Setup().width, 100.0f);
  const host::Art& path = OnlyArt(*result.document);
  ASSERT_EQ(path.type, platform::kArtTypePath);
  // Four segments for a rectangle: closing is held in the closed flag, not as a fifth point that
  // repeats the first.
  ASSERT_EQ(path.path.segments.size(), 4u);
  EXPECT_TRUE(path.path.closed);
  const test_support::PointBox box = test_support::AnchorPointBox(path.path);
  EXPECT_EQ(box.left, 10.0f);
  EXPECT_EQ(box.right, 20.0f);
  EXPECT_EQ(box.bottom, 20.0f);  // PDF space is y up already, from the page's bottom
  EXPECT_EQ(box.top, 25.0f);
}

// The even-odd fill of two rectangles comes back as one compound path with a member for each. The
// B operator, which fills and strokes, must give one path with both paints rather than a fill and
// a stroke lying on each other.
TEST(PdfImport, SeveralSubpathsBecomeACompoundPathAndFillAndStrokeOnePath) {
  const ImportResult result =
      ImportPdf(MakePdf("0 0 50 50 re 10 10 10 10 re f*\n2 0 0 2 0 0 cm 1 w 1 0 0 RG 0 0 1 rg 40 40 5 5 re B"), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const auto art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 2u);
  // Topmost first: the filled and stroked square drawn last.
  ASSERT_EQ(art[0]->type, platform::kArtTypePath);
  EXPECT_TRUE(art[0]->style.fillPaint);
  EXPECT_TRUE(art[0]->style.strokePaint);
  // The line width is scaled with the geometry: 1 w under a transform that doubles is 2 points on
  // the page.
  EXPECT_EQ(art[0]->style.strokeWidth, 2.0f);
  const auto stroke = std::get<platform::ThreeColor>(art[0]->style.stroke);
  EXPECT_EQ(stroke.red, 1.0f);
  ASSERT_EQ(art[1]->type, platform::kArtTypeCompoundPath);
  int members = 0;
  for (const host::Art* member = art[1]->firstChild; member != nullptr; member = member->next) ++members;
  EXPECT_EQ(members, 2);
}

// Only a subpath that really crosses itself needs the compound path. The square that touches
// itself passes through (10, 10) twice and runs out to (10, 50) and back on the same line, but
// covers no area twice, so both rules paint it alike and it stays a plain path.
TEST(PdfImport, AnEvenOddFillOfASubpathCrossingItselfIsACompoundPathOfIt) {
  // The host fills a path non-zero and a compound path even-odd; a star's centre is covered
  // twice, so the rules differ there.
  const std::string star = "50 90 m 74 17 l 11 62 l 89 62 l 26 17 l h ";
  // The curve ends at (50, 0), below the first line at y = 10, so it has to cut that line on its
  // way down. This covers a crossing between a curve and a line, where the star has lines only.
  const std::string curl = "10 10 m 90 10 l 90 90 20 90 50 0 c h ";  // a curve back across the first line
  struct Case {
    const char* name;
    std::string content;
    std::int16_t type;
  };
  const Case cases[] = {
      {"a star even-odd", star + "f*", platform::kArtTypeCompoundPath},
      {"a star non-zero", star + "f", platform::kArtTypePath},
      {"a curve crossing a line, even-odd", curl + "f*", platform::kArtTypeCompoundPath},
      {"a square even-odd", "10 10 50 50 re f*", platform::kArtTypePath},
      {"a square touching itself at a corner, even-odd", "10 10 m 50 10 l 50 50 l 10 10 l 10 50 l h f*",
       platform::kArtTypePath},
  };
  for (const Case& c : cases) {
    const ImportResult result = ImportPdf(MakePdf(c.content), 1);
    ASSERT_NE(result.document, nullptr) << c.name << ": " << result.error;
    const host::Art& art = OnlyArt(*result.document);
    EXPECT_EQ(art.type, c.type) << c.name;
    // The compound path exists just to carry the even-odd rule, so it holds a single member, and
    // the fill paint sits on that member.
    if (art.type == platform::kArtTypeCompoundPath) {
      ASSERT_NE(art.firstChild, nullptr) << c.name;
      EXPECT_EQ(art.firstChild->next, nullptr) << c.name;
      EXPECT_TRUE(art.firstChild->style.fillPaint) << c.name;
    }
  }
}

// Each fill is drawn in another colour space, and the variant held in the style must match it: a
// colour converted to RGB on the way would make std::get throw. The art is read topmost first, so
// index 0 is the spot colour drawn last and index 3 the grey drawn first.
TEST(PdfImport, ColoursKeepTheirKind) {
  // The tint function runs from no ink at 0 to C1 at 1. The custom colour's own value is therefore
  // expected to be C1, the colour at full tint, while the 0.4 of the scn operator goes into the
  // paint's tint.
  const std::string resources =
      "/ColorSpace << /Spot [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
      "/C1 [0 0.2 0.8 0.1] /N 1 >>] >>";
  const ImportResult result = ImportPdf(MakePdf("0.25 g 0 0 10 10 re f\n"
                                                "0.1 0.2 0.3 0.4 k 10 0 10 10 re f\n"
                                                "0.5 0.6 0.7 rg 20 0 10 10 re f\n"
                                                "/Spot cs 0.4 scn 30 0 10 10 re f",
                                                resources),
                                        1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const auto art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 4u);
  const auto custom = std::get<host::CustomColorPaint>(art[0]->style.fill);
  ASSERT_NE(custom.color, nullptr);
  EXPECT_EQ(custom.color->name, "Gold");
  // The PDF's tint of 0.4 becomes 1 - 0.4 = 0.6.
  EXPECT_NEAR(custom.tint, 0.6f, 1e-6);  // the host's tint runs the other way
  const auto definition = std::get<platform::FourColor>(custom.color->value);
  EXPECT_NEAR(definition.magenta, 0.2f, 1e-3);
  EXPECT_NEAR(definition.yellow, 0.8f, 1e-3);
  const auto rgb = std::get<platform::ThreeColor>(art[1]->style.fill);
  EXPECT_NEAR(rgb.green, 0.6f, 1e-6);
  const auto process = std::get<platform::FourColor>(art[2]->style.fill);
  EXPECT_NEAR(process.black, 0.4f, 1e-6);
  const auto grey = std::get<platform::GreyColor>(art[3]->style.fill);
  // The PDF's 0.25 is lightness, near black; as ink it is 1 - 0.25 = 0.75.
  EXPECT_NEAR(grey.grey, 0.75f, 1e-6);  // the host's grey is ink
}

// The clip lasts from W n to the Q that restores the state. The page-sized fill falls within it
// and goes into the group; the 5 x 5 square comes after the Q and must stay outside, above the
// group.
TEST(PdfImport, AClipPathBecomesAClipGroupAroundWhatItClips) {
  const ImportResult result = ImportPdf(MakePdf("q 0 0 50 50 re 60 60 10 10 re W n 0 0 100 100 re f Q 0 0 5 5 re f"), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const auto art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 2u);
  const host::Art& group = *art[1];
  ASSERT_EQ(group.type, platform::kArtTypeGroup);
  EXPECT_TRUE(group.clipped);
  ASSERT_NE(group.firstChild, nullptr);
  // The clipping path is the group's first child, marked by style.clip, and what it clips follows.
  // The two checks on next below prove that the group holds these two and nothing more.
  EXPECT_TRUE(group.firstChild->style.clip);
  EXPECT_EQ(group.firstChild->type, platform::kArtTypePath);  // both rectangles, joined
  ASSERT_NE(group.firstChild->next, nullptr);
  EXPECT_EQ(group.firstChild->next->next, nullptr);
}

// Only marked content tagged /OC opens a layer. The /P tag around the second one must add none, so
// the count stays at two, and the rectangle drawn after the inner BDC still belongs to Notes
// although it lies inside both tags.
TEST(PdfImport, OptionalContentBecomesLayersButStructureTagsDoNot) {
  const std::string catalog = "/OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [6 0 R] >> >>";
  const std::string resources = "/Properties << /L1 5 0 R /L2 6 0 R >>";
  const ImportResult result =
      ImportPdf(MakePdf("/OC /L1 BDC 0 0 10 10 re f EMC /P << /MCID 0 >> BDC /OC /L2 BDC 10 10 10 10 re f "
                        "20 20 5 5 re f EMC EMC",
                        resources, catalog,
                        {"<< /Type /OCG /Name (Background) >>", "<< /Type /OCG /Name (Notes) >>"}),
                1);
  ASSERT_NE(result.document, nullptr) << result.error;
  ASSERT_EQ(result.document->LayerCount(), 2);
  // Layers too are ordered from the top: Notes is drawn later and so comes first. It is hidden
  // because the catalog lists its object, 6 0 R, under /OFF.
  const host::Layer& top = *result.document->LayerAt(0);
  const host::Layer& bottom = *result.document->LayerAt(1);
  EXPECT_EQ(top.name, "Notes");
  EXPECT_FALSE(top.visible);
  EXPECT_EQ(ArtOf(top).size(), 2u);
  EXPECT_EQ(bottom.name, "Background");
  EXPECT_TRUE(bottom.visible);
  EXPECT_EQ(ArtOf(bottom).size(), 1u);
}

// The name is 150 characters of two bytes each, 300 bytes in UTF-8. The expected cut is at 254
// bytes, which is 127 whole characters; one more would end at 256, and half of one would leave
// text that is not UTF-8.
TEST(PdfImport, ALayerNameBeyondTheHostsLimitIsCutAtACharacter) {
  std::string name;
  for (int count = 0; count < 150; ++count) name += "\xC3\xA9";  // é: the limit falls inside one
  const ImportResult result =
      ImportPdf(MakePdf("/OC /L1 BDC 0 0 10 10 re f EMC", "/Properties << /L1 5 0 R >>", "/OCProperties << /OCGs [5 0 R] /D << >> >>",
                        {"<< /Type /OCG /Name <FEFF" + [] {
                           // The PDF holds the name as UTF-16 in hexadecimal, opened by the byte
                           // order mark FEFF, so each character is four digits here against two
                           // bytes in the expected name.
                           std::string utf16;
                           for (int count = 0; count < 150; ++count) utf16 += "00E9";
                           return utf16;
                         }() + "> >>"}),
                1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_EQ(result.document->LayerAt(0)->name, name.substr(0, 254));
}

// The image is written inline in the content stream as hexadecimal, two RGB pixels of three bytes
// each, with > as the end of the data. The samples must come back byte for byte, with no colour
// conversion.
TEST(PdfImport, ImagesBecomeRasterArtInTheirOwnColours) {
  const ImportResult result =
      ImportPdf(MakePdf("q 20 0 0 10 30 40 cm BI /W 2 /H 1 /CS /RGB /BPC 8 /F /AHx ID ff000000ff00> EI Q"), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& raster = OnlyArt(*result.document);
  ASSERT_EQ(raster.type, platform::kArtTypeRaster);
  const host::RasterImage& image = *raster.raster.image;
  EXPECT_EQ(image.colors, host::RasterColors::kRgb);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(image.samples, (std::vector<std::uint8_t>{0xff, 0, 0, 0, 0xff, 0}));
  // Pixel (0, 0), the red one, covers the top-left of the placed rectangle.
  const auto& m = raster.raster.matrix;
  // The raster's matrix maps pixel positions to page points. The cm places the image from (30, 40)
  // to (50, 50), so pixel corner (0, 0) lands on the top left, (30, 50), and corner (2, 1) on the
  // bottom right, (50, 40): image rows run down while the page's y runs up.
  EXPECT_FLOAT_EQ(m.a * 0 + m.c * 0 + m.tx, 30.0f);
  EXPECT_FLOAT_EQ(m.b * 0 + m.d * 0 + m.ty, 50.0f);
  EXPECT_FLOAT_EQ(m.a * 2 + m.c * 1 + m.tx, 50.0f);
  EXPECT_FLOAT_EQ(m.b * 2 + m.d * 1 + m.ty, 40.0f);
}

TEST(PdfImport, ASoftMaskIsTheAlphaChannelAndWhatItHidesWholeIsWhite) {
  // Red, green and blue under a mask of full, half and no opacity.
  const std::string pixels = "ff000000ff000000ff>";
  const std::string mask = "ff8000>";
  // Builds an image object 3 pixels wide and 1 high. The length is taken from the data as written,
  // hexadecimal digits and closing > included, not from the number of decoded bytes.
  const auto image = [](const std::string& entries, const std::string& data) {
    return "<< /Type /XObject /Subtype /Image /Width 3 /Height 1 /BitsPerComponent 8 /Filter /ASCIIHexDecode " +
           entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  };
  // The picture is object 5 and names object 6 as its soft mask, so the picture has to come before
  // the mask in the list.
  const ImportResult result = ImportPdf(MakePdf("q 30 0 0 10 30 40 cm /Im0 Do Q", "/XObject << /Im0 5 0 R >>", "",
                                                {image("/ColorSpace /DeviceRGB /SMask 6 0 R", pixels),
                                                 image("/ColorSpace /DeviceGray", mask)}),
                                        1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& raster = OnlyArt(*result.document);
  ASSERT_EQ(raster.type, platform::kArtTypeRaster);
  const host::RasterImage& picture = *raster.raster.image;
  EXPECT_EQ(picture.colors, host::RasterColors::kRgba);
  // The colour of a pixel of no opacity is nobody's: white, so that a reader that drops the
  // alpha channel (the movie's bitmaps) shows the page's white there, not black.
  EXPECT_EQ(picture.samples, (std::vector<std::uint8_t>{0xff, 0, 0, 0xff, 0, 0xff, 0, 0x80, 0xff, 0xff, 0xff, 0}));
}

// The font is named but not embedded, so MuPDF supplies its own Helvetica. MuPdfGlyphBox opens
// that same built-in font, which lets the expected outlines be computed instead of written down.
const std::string kHelvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";


// MuPDF's own outline of a standard-14 glyph at 12 points with its origin at (x, y) (PDF
// space, which is the host's page space for a page whose box starts at 0 0).
fz_rect MuPdfGlyphBox(int unicode, float x, float y, float* advance) {
  // A context of its own keeps this measurement apart from the import under test. It is made and
  // dropped on each call.
  fz_context* context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_font* font = fz_new_base14_font(context, "Helvetica");
  const int gid = fz_encode_character(context, font, unicode);
  // The glyph is scaled by 12 first and moved to (x, y) afterwards; in the other order the
  // position would be scaled as well.
  fz_path* path = fz_outline_glyph(context, font, gid, fz_pre_scale(fz_translate(x, y), 12, 12));
  // No stroke state is passed, so the box is that of the filled outline without any line width.
  const fz_rect box = fz_bound_path(context, path, nullptr, fz_identity);
  *advance = fz_advance_glyph(context, font, gid, 0) * 12;
  // The path and the font were made in this context and need it to be released, so the context
  // goes last.
  fz_drop_path(context, path);
  fz_drop_font(context, font);
  fz_drop_context(context);
  return box;
}

TEST(PdfImport, TextBecomesTextArtCarryingMuPdfsGlyphOutlines) {
  const ImportResult result = ImportPdf(MakePdf("BT /F1 12 Tf 10 10 Td 0 0 1 rg (Hi) Tj ET", kHelvetica), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  // The streamed text is evaluated only when the check fails, so front() is called only on a list
  // that holds something.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  const host::Art& text = OnlyArt(*result.document);
  ASSERT_EQ(text.type, platform::kArtTypeText);
  EXPECT_EQ(text.text.matrix.tx, 10.0f);
  EXPECT_EQ(text.text.matrix.ty, 10.0f);
  ASSERT_EQ(text.text.runs.size(), 1u);
  const host::TextRun& run = text.text.runs.front();
  EXPECT_EQ(run.characters, "Hi");
  EXPECT_EQ(run.fontFamily, "Helvetica");
  EXPECT_FLOAT_EQ(run.fontSize, 12.0f);
  ASSERT_TRUE(run.paint.fillPaint);
  EXPECT_FALSE(run.paint.strokePaint);
  EXPECT_TRUE(std::holds_alternative<platform::ThreeColor>(run.paint.fill));
  ASSERT_EQ(run.glyphs.size(), 2u);
  // Follows the pen along the line. H is expected at x = 10 and i at 10 plus the advance of H,
  // both measured by MuPDF.
  float x = 10.0f;
  for (std::size_t g = 0; g < 2; ++g) {
    float advance = 0.0f;
    const fz_rect expected = MuPdfGlyphBox("Hi"[g], x, 10.0f, &advance);
    Box box;
    for (const auto& contour : run.glyphs[g]) {
      for (const host::Segment& s : contour) {
        // Carried outlines lie in text space, relative to the start of the text, so adding the
        // text matrix's offset (10, 10) puts them on the page. The same offset serves both glyphs:
        // the second one's points already include the first one's advance. Handles count along
        // with anchors because MuPDF's box takes in the control points of curves.
        for (platform::HostPoint p : {s.anchor, s.in, s.out}) box.Add(platform::HostPoint{p.h + 10.0f, p.v + 10.0f});
      }
    }
    EXPECT_NEAR(box.left, expected.x0, 1e-3) << g;
    EXPECT_NEAR(box.right, expected.x1, 1e-3) << g;
    EXPECT_NEAR(box.bottom, expected.y0, 1e-3) << g;
    EXPECT_NEAR(box.top, expected.y1, 1e-3) << g;
    x += advance;
  }
}

// Follows one text through three forms that must agree: the written document, the glyphs placed on
// the page and the paths made by expanding it.
TEST(PdfImport, ImportedTextExpandsToExactlyItsCarriedOutlinesAndRoundTrips) {
  ImportResult result = ImportPdf(MakePdf("BT /F1 12 Tf 10 10 Td (Hi) Tj ET", kHelvetica), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  host::Document& document = *result.document;
  // Written before ExpandArt is called, so the round trip covers the document with its text still
  // in it. Comparing the two written texts covers whatever the writer puts out, without naming
  // single fields.
  const std::string written = host::DocumentToText(document);
  const host::DocumentLoad again = host::LoadDocumentText(written);
  ASSERT_NE(again.document, nullptr) << again.error;
  EXPECT_EQ(host::DocumentToText(*again.document), written);

  host::Art& text = *document.LayerAt(0)->firstArt;
  // A copy, so that the comparisons further down do not depend on what expanding does to the text
  // art itself.
  const host::TextContent content = text.text;
  std::vector<host::PageGlyph> placed;
  ASSERT_TRUE(host::CarriedPageGlyphs(content, &placed));
  ASSERT_EQ(placed.size(), 2u);
  host::Art* group = nullptr;
  ASSERT_EQ(host::ExpandArt(document, text, platform::kExpandText, nullptr, &group), platform::kNoError);
  // "i" (a stem and a dot: a compound path) topmost, then "H" (one contour: a path).
  std::vector<const host::Art*> paths;
  // Flattens the group into single contours: a compound path adds its members, a plain path adds
  // itself. The order stays topmost first.
  for (const host::Art* child = group->firstChild; child != nullptr; child = child->next) {
    if (child->type == platform::kArtTypeCompoundPath) {
      for (const host::Art* member = child->firstChild; member != nullptr; member = member->next) paths.push_back(member);
    } else {
      paths.push_back(child);
    }
  }
  std::vector<const std::vector<host::Segment>*> contours;
  // The placed glyphs are in reading order but the group has the last glyph on top, so they are
  // walked backwards to pair up with the paths. The contours within a glyph keep their order. The
  // list holds pointers into placed, which must not change while they are in use.
  for (auto glyph = placed.rbegin(); glyph != placed.rend(); ++glyph) {
    for (const auto& contour : glyph->contours) contours.push_back(&contour);
  }
  ASSERT_EQ(paths.size(), contours.size());
  EXPECT_EQ(group->firstChild->type, platform::kArtTypeCompoundPath);
  for (std::size_t p = 0; p < paths.size(); ++p) {
    const std::vector<host::Segment>& expected = *contours[p];
    ASSERT_EQ(paths[p]->path.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const host::Segment& got = paths[p]->path.segments[i];
      // Compared for equality with no tolerance: expanding has to use the carried points as they
      // are, and not work the outlines out again.
      EXPECT_EQ(got.anchor.h, expected[i].anchor.h);
      EXPECT_EQ(got.anchor.v, expected[i].anchor.v);
      EXPECT_EQ(got.in.h, expected[i].in.h);
      EXPECT_EQ(got.out.v, expected[i].out.v);
    }
  }
  // On the page, where MuPDF put them: the text origin plus the carried text-space points.
  const host::Segment& first = content.runs[0].glyphs[0][0][0];
  EXPECT_NEAR(placed[0].contours[0][0].anchor.h, first.anchor.h + 10.0f, 1e-4);
}

// The art must be generic, its drawing a raster held as the first child. One case fills the letter
// and the other strokes it, as each has a warning text of its own.
TEST(PdfImport, TextOfOpacityBelowFullIsGenericArtHoldingItsPixels) {
  const std::string resources = kHelvetica + " /ExtGState << /Half << /ca 0.5 /CA 0.5 >> >>";
  const struct {
    const char* content;
    const char* warning;
  } cases[] = {
      {"/Half gs BT /F1 24 Tf 10 10 Td 1 0 0 rg (H) Tj ET", "text of opacity 50 %"},
      {"/Half gs BT /F1 24 Tf 1 Tr 2 w 10 10 Td 1 0 0 RG (H) Tj ET", "stroked text of opacity 50 %"},
  };
  for (const auto& c : cases) {
    const ImportResult result = ImportPdf(MakePdf(c.content, resources), 1);
    ASSERT_NE(result.document, nullptr) << c.content << ": " << result.error;
    const host::Art& generic = OnlyArt(*result.document);
    ASSERT_EQ(generic.type, platform::kArtTypeGeneric) << c.content;
    ASSERT_NE(generic.firstChild, nullptr) << c.content;
    const host::RasterImage& image = *generic.firstChild->raster.image;
    ASSERT_EQ(image.colors, host::RasterColors::kRgb) << c.content;
    // The letter's pixels are red at half opacity over the white page.
    bool half = false;
    // Looks for one pixel wholly covered by the letter: red at half opacity over white is (255,
    // 128, 128). The tolerance of 3 leaves room for rounding, and pixels at the edges, which are
    // covered in part, simply do not match.
    for (std::int32_t y = 0; y < image.height && !half; ++y) {
      for (std::int32_t x = 0; x < image.width && !half; ++x) {
        const std::uint8_t* pixel = image.Row(y) + 3 * x;
        half = pixel[0] == 255 && std::abs(pixel[1] - 128) <= 3 && std::abs(pixel[2] - 128) <= 3;
      }
    }
    EXPECT_TRUE(half) << c.content;
    bool named = false;
    // The warning must begin with the words. Finding them anywhere would let "stroked text of
    // opacity 50 %" pass for the filled case too, since it contains "text of opacity 50 %".
    for (const std::string& warning : result.warnings) named = named || warning.find(c.warning) == 0;
    EXPECT_TRUE(named) << c.content;
  }
}

// Found by the fuzzer: a font the page's resources lack is drawn with a stand-in without a
// name, which the host refused as a text run's family.
TEST(PdfImport, TextInAFontThePageDoesNotHaveIsImported) {
  // The content asks for /F9 while the font dictionary is empty. The text must still arrive as
  // text with its two glyphs, under a family name that is not empty.
  const ImportResult result = ImportPdf(MakePdf("BT /F9 12 Tf 10 10 Td (Hi) Tj ET", "/Font << >>"), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const host::Art& text = OnlyArt(*result.document);
  ASSERT_EQ(text.type, platform::kArtTypeText);
  EXPECT_EQ(text.text.runs.front().fontFamily, "Unnamed font");
  EXPECT_EQ(text.text.runs.front().glyphs.size(), 2u);
}

// Found by the fuzzer: names in a PDF are bytes, and one that is no UTF-8 made the document
// unwritable. They become UTF-8, other bytes taken as Latin-1.
TEST(PdfImport, FontAndSeparationNamesBecomeUtf8) {
  // In a PDF name #C3 stands for one byte, so this is 400 bytes of valid UTF-8. The other names
  // hold #E9, a lone byte that is not UTF-8 and has to be read as Latin-1, giving the bytes C3 A9.
  std::string longName;
  for (int index = 0; index < 200; ++index) longName += "#C3#A9";  // "é", two bytes
  const ImportResult result = ImportPdf(
      MakePdf("BT /F1 12 Tf 10 10 Td (Hi) Tj ET /Latin cs 1 scn 0 0 5 5 re f /Long cs 1 scn 5 5 5 5 re f",
              "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Caf#E9Sans >> >> /ColorSpace << "
              "/Latin [/Separation /Caf#E9 /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>] "
              "/Long [/Separation /" + longName + " /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0 1] /N 1 >>] >>"),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const auto art = ArtOf(*result.document->LayerAt(0));
  // The text is drawn first and so comes last, at index 2, below the two squares in the separation
  // colours.
  ASSERT_EQ(art.size(), 3u);
  EXPECT_EQ(art[2]->text.runs.front().fontFamily, "Caf\xC3\xA9Sans");
  ASSERT_EQ(result.document->CustomColors().size(), 2u);
  EXPECT_EQ(result.document->CustomColors()[0]->name, "Caf\xC3\xA9");
  // MuPDF keeps 127 bytes of a colorant's name, cutting the last character in two.
  EXPECT_EQ(result.document->CustomColors()[1]->name.substr(0, 4), "\xC3\xA9\xC3\xA9");
  const std::string written = host::DocumentToText(*result.document);
  // Loading the written text again is the check that a name left as broken bytes would fail.
  EXPECT_NE(host::LoadDocumentText(written).document, nullptr);
}

// Each Td moves on from the start of the line before: (10, 50) for the hidden text, then (10, 10)
// for Hi and (10, 70) for Ho. Mode 3 paints nothing, so two objects are left, and back() is Hi,
// the one drawn earlier.
TEST(PdfImport, StrokedTextKeepsItsWidthAndInvisibleTextIsLeftOut) {
  const ImportResult result = ImportPdf(
      MakePdf("BT /F1 12 Tf 3 Tr 10 50 Td (hidden) Tj 1 Tr 2 w 1 0 0 RG 0 -40 Td (Hi) Tj 2 Tr 0 60 Td (Ho) Tj ET",
              kHelvetica),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 2u);
  const host::TextRun& stroked = art.back()->text.runs.front();
  EXPECT_EQ(stroked.characters, "Hi");
  EXPECT_FALSE(stroked.paint.fillPaint);
  ASSERT_TRUE(stroked.paint.strokePaint);
  EXPECT_FLOAT_EQ(stroked.paint.strokeWidth, 2.0f);
  EXPECT_EQ(stroked.glyphs.size(), 2u);
  // Filled and stroked (mode 2): one object, as a path's fill and stroke are.
  const host::TextRun& both = art.front()->text.runs.front();
  EXPECT_EQ(both.characters, "Ho");
  EXPECT_TRUE(both.paint.fillPaint);
  EXPECT_TRUE(both.paint.strokePaint);
  EXPECT_FLOAT_EQ(both.paint.strokeWidth, 2.0f);
}

// Mode 7 adds the x to the clip instead of painting it, and the clip takes effect at ET. The
// page-sized fill after it therefore lands in a clip group, and the x must not show up as text.
TEST(PdfImport, ASpaceCarriesAGlyphWithoutContours) {
  const ImportResult result =
      ImportPdf(MakePdf("BT /F1 12 Tf 10 10 Td (H i) Tj 7 Tr 0 20 Td (x) Tj ET 0 0 100 100 re f", kHelvetica), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 2u);  // the square, clipped by the "x", above the text
  EXPECT_EQ(art.front()->type, platform::kArtTypeGroup);
  const host::TextRun& run = art.back()->text.runs.front();
  EXPECT_EQ(run.characters, "H i");
  // One glyph for each character, the space included. Its entry is empty but present, so that
  // index 2 still belongs to the i; dropping it would shift the glyphs after it.
  ASSERT_EQ(run.glyphs.size(), 3u);
  EXPECT_TRUE(run.glyphs[1].empty());
  EXPECT_FALSE(run.glyphs[2].empty());
}

// What the document cannot hold becomes generic art whose private drawing is MuPDF's pixels
// of the page up to it, opaque RGB at 144 dpi over the pixels it covers, placed where the art
// was; a warning names it.
TEST(PdfImport, BlendsMasksAndOpacityBecomeGenericArtHoldingPixels) {
  // In a luminosity mask white lets the drawing through and the unpainted black hides it. The
  // white part covers x from 10 to 25, half of the 30 points that the red rectangle takes from 10
  // to 40.
  const std::string mask = "1 g 10 20 15 40 re f";  // the mask lets the left half through
  const std::string maskForm = "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency "
                               "/CS /DeviceRGB >> /Length " + std::to_string(mask.size()) + " >>\nstream\n" + mask +
                               "\nendstream";
  const std::string states = "/ExtGState << /Multiply << /BM /Multiply >> /Half << /ca 0.5 >> "
                             "/Masked << /SMask << /Type /Mask /S /Luminosity /G 5 0 R >> >> >>";
  struct Case {
    std::string content;
    std::string warning;
    int width;  // pixels: the raster holds only what the drawing covers
    std::uint8_t green;  // of the red over the white page
  };
  // Widths are the points covered times two: 30 points give 60 pixels, and the mask's 15 give 30.
  // Multiplying red by the white page leaves pure red, so green is 0; half opacity over white
  // leaves green at about 128.
  const Case cases[] = {
      {"/Multiply gs 1 0 0 rg 10 20 30 40 re f", "blend mode Multiply", 60, 0},
      {"/Half gs 1 0 0 rg 10 20 30 40 re f", "fill of opacity 50 %", 60, 128},
      {"/Masked gs 1 0 0 rg 10 20 30 40 re f", "soft mask", 30, 0},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.content);
    const ImportResult result = ImportPdf(MakePdf(testCase.content, states, "", {maskForm}), 1);
    ASSERT_NE(result.document, nullptr) << result.error;
    const host::Art& generic = OnlyArt(*result.document);
    EXPECT_EQ(generic.next, nullptr);
    ASSERT_EQ(generic.type, platform::kArtTypeGeneric);
    ASSERT_NE(generic.firstChild, nullptr);
    const host::Art& raster = *generic.firstChild;
    ASSERT_EQ(raster.type, platform::kArtTypeRaster);
    const host::RasterImage& image = *raster.raster.image;
    ASSERT_EQ(image.colors, host::RasterColors::kRgb);
    // The drawn region: 30 (or the mask's 15) x 40 points at two pixels a point, its
    // top-left corner at (10, 60).
    EXPECT_EQ(image.width, testCase.width);
    EXPECT_EQ(image.height, 80);
    EXPECT_FLOAT_EQ(raster.raster.matrix.a, 0.5f);
    EXPECT_FLOAT_EQ(raster.raster.matrix.d, -0.5f);
    EXPECT_FLOAT_EQ(raster.raster.matrix.tx, 10.0f);
    EXPECT_FLOAT_EQ(raster.raster.matrix.ty, 60.0f);
    // Samples the middle of the 80 rows near both ends, so a raster that was shifted, or that was
    // wider than the part the mask lets through, would show white in one of them.
    for (const int column : {5, testCase.width - 5}) {
      const std::uint8_t* pixel = image.Row(40) + 3 * column;
      EXPECT_EQ(pixel[0], 255);
      EXPECT_NEAR(pixel[1], testCase.green, 3);  // MuPDF rounds opacity to its own steps
      EXPECT_NEAR(pixel[2], testCase.green, 3);
    }
    bool named = false;
    for (const std::string& warning : result.warnings) {
      // Both phrases must stand in the same warning: what could not be held, and what it was
      // turned into.
      named = named || (warning.find(testCase.warning) != std::string::npos &&
                        warning.find("generic art") != std::string::npos);
    }
    EXPECT_TRUE(named) << (result.warnings.empty() ? "no warning" : result.warnings.front());
  }
}

// A refusal is a null document along with a reason. Pages count from 1, so asking a one-page file
// for page 2 is refused with the number that was asked for.
TEST(PdfImport, BadInputIsRefusedWithAReason) {
  struct Case {
    std::string bytes;
    int page;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"%PDF-1.4 nothing else", 1, "damaged"},
      {MakePdf("0 0 1 1 re f"), 2, "no page 2"},
  };
  for (const Case& testCase : cases) {
    const ImportResult result = ImportPdf(testCase.bytes, testCase.page);
    EXPECT_EQ(result.document, nullptr);
    EXPECT_NE(result.error.find(testCase.reason), std::string::npos) << result.error;
  }
}

// The page's calls are kept while it is read: a form drawn over and over to more calls than
// the host's objects could come from is refused, before its art is built.
TEST(PdfImport, APageOfTooManyDrawingOperationsIsRefused) {
  // The form holds 1000 fills and is drawn 2001 times, 2,001,000 in all and just over the limit of
  // 2,000,000 named in the error; 2000 draws would only reach it. The content stream itself stays
  // short, since the count comes from repeating the form.
  std::string form;
  for (int count = 0; count < 1000; ++count) form += "0 0 1 1 re f ";
  std::string content;
  for (int count = 0; count < 2001; ++count) content += "/F Do ";
  const ImportResult result = ImportPdf(
      MakePdf(content, "/XObject << /F 5 0 R >>", "",
              {"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length " + std::to_string(form.size()) +
               " >>\nstream\n" + form + "\nendstream"}),
      1);
  EXPECT_EQ(result.document, nullptr);
  EXPECT_EQ(result.error, "the page's contents hold more than 2000000 drawing operations");
}

// A damaged file (found by the fuzzer) whose repair leaves MuPDF holding a repeated warning
// until its context is dropped, after the refusal: under ASan this read the import's warning
// list after it was gone.
TEST(PdfImport, AWarningMuPdfHeldBackDoesNotOutliveTheImport) {
  // The literal is split after \x15 because a hexadecimal escape takes in as many digits as follow
  // it; joined up, the zeros and the nine would become part of the escape.
  const std::string damaged =
      "%PDF-nts 4 0 R /Resources << >> >>\nendobj\n4 0 obj\n<< /Length 50 >>\nstream\n0.1 0.2 0.3 0.4 k 20 20 m 40 90 60endobj\n3 0 obj\n<< /Type /Page /Parent 1 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << >> >>\nendobj\n4 0 obj\n<< /Length 50 >>\nstream\n0.1 0.2 0.3 0.4 k 20 20 m 40 90 60 20 80 50 c h f*\nendstream\nendobj\nxref\n0 5\n0000000000 65535 f \n00000\x15""0009 00000 n \n0000000058 00000 n \n0000000115 00000 n \n0000000219 00000 n \ntrailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n319\n%%EOF\n";;
  const ImportResult result = ImportPdf(damaged, 1);
  EXPECT_EQ(result.document, nullptr);
  EXPECT_EQ(result.error, "the file has no pages");
}

// Gives each test an empty place on disk, because ImportFile takes a path rather than bytes. The
// folder is made before the test body and removed with all it holds afterwards, even if an
// assertion ended the body early.
class FileImport : public ::testing::Test {
 protected:
  // The test's name is part of the folder's name, so tests of this fixture in one run do not see
  // each other's files.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("import_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Binary mode keeps line ends and bytes as given on every platform. The stream is a temporary
  // that is closed at the end of its statement, so the file is complete before the path is
  // returned for reading.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path folder_;
};

// An SVG pixel is 1/96 inch and a point 1/72, so lengths shrink by 0.75: 200 x 100 pixels become
// 150 x 75 points, and the rectangle's left edge moves from 20 to 15.
TEST_F(FileImport, AnSvgIsDrawnAt96DpiIntoTheSameArt) {
  const auto svg = Write("a.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                         "<rect x='20' y='20' width='40' height='20' fill='#00ff00'/></svg>");
  const ImportResult result = ImportFile(svg, 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_EQ(result.document->Setup().width, 150.0f);
  EXPECT_EQ(result.document->Setup().height, 75.0f);
  // The rectangle may lie inside groups, so the search steps into the first child until it meets a
  // path. It follows the topmost object of each level only, which is enough for a file with one
  // shape.
  const host::Art* art = result.document->LayerAt(0)->firstArt;
  while (art != nullptr && art->type != platform::kArtTypePath) art = art->firstChild;
  ASSERT_NE(art, nullptr);
  const auto fill = std::get<platform::ThreeColor>(art->style.fill);
  EXPECT_EQ(fill.green, 1.0f);
  EXPECT_EQ(art->path.segments.front().anchor.h, 15.0f);
}

// Each SVG page begins with a near-invisible fill that keeps Cairo's PDF writing fast; only
// that one is left out, even where the file's own art looks much like it. (Cairo itself drops
// whatever an opaque fill of the whole page covers, so the opaque one here covers half.)
TEST_F(FileImport, OnlyThePagePrimerIsLeftOut) {
  const auto svg = Write("primed.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                         "<rect width='200' height='100' fill='#010203' fill-opacity='0.01'/>"
                         "<rect width='100' height='100' fill='#010203'/></svg>");
  const ImportResult result = ImportFile(svg, 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  // The list of kinds is compared whole, so a primer left in the document would show up as a third
  // entry, and a file's own rectangle taken for the primer would be missing.
  std::vector<std::int16_t> kinds;
  for (const host::Art* art = result.document->LayerAt(0)->firstArt; art != nullptr; art = art->next) {
    kinds.push_back(art->type);
  }
  // Topmost first: the opaque rectangle, then the translucent one as generic art.
  const std::vector<std::int16_t> expected = {platform::kArtTypePath, platform::kArtTypeGeneric};
  EXPECT_EQ(kinds, expected);
}

TEST_F(FileImport, EmptyUnknownAndBrokenFilesAreRefused) {
  struct Case {
    std::string name, bytes, reason;
  };
  // Both .ai files are refused, each for another reason: the first has no known beginning, the
  // second begins as PostScript. The answer thus depends on the contents and not just on the
  // extension.
  const std::vector<Case> cases = {
      {"empty.pdf", "", "empty"},
      {"text.ai", "hello", "not a PDF"},
      {"old.ai", "%!PS-Adobe-3.0\n", "without PDF content"},
      {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect", "cannot be read"},
  };
  for (const Case& testCase : cases) {
    const ImportResult result = ImportFile(Write(testCase.name, testCase.bytes), 1);
    EXPECT_EQ(result.document, nullptr) << testCase.name;
    EXPECT_NE(result.error.find(testCase.reason), std::string::npos) << testCase.name << ": " << result.error;
  }
}

}  // namespace
}  // namespace zelta::importer

namespace zelta::importer {
namespace {

// A tiling pattern object: a black square in the lower-left quarter of a 10 x 10 cell and
// another in the upper-right one (a checkerboard), unless other content is given.
std::string TilingPattern(const std::string& entries, const std::string& content = "0 0 5 5 re 5 5 5 5 re f") {
  // The entries come after the empty /Resources on purpose of order: ImportTile passes a
  // /Resources of its own among them, and its tests need that later one to be the one in force.
  // The length is that of the content alone.
  return "<< /Type /Pattern /PatternType 1 /TilingType 1 /Resources << >> " + entries + " /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// The step equals the BBox's size, so cells meet without gaps or overlaps and the tile needs
// neither a clip nor a warning.
const std::string kCheckerboard = TilingPattern("/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10");

// The expected list needs six values in the order a, b, c, d, tx, ty, which is also the order of a
// PDF matrix.
void ExpectMatrix(const platform::HostMatrix& m, const std::vector<float>& expected) {
  const float actual[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  for (int index = 0; index < 6; ++index) EXPECT_NEAR(actual[index], expected[index], 1e-4) << "factor " << index;
}

TEST(PdfPatternImport, ACheckerboardTileFillsAPathWithPatternPaint) {
  const ImportResult result =
      ImportPdf(MakePdf("/Pattern cs /P1 scn 0 0 80 60 re f", "/Pattern << /P1 5 0 R >>", "", {kCheckerboard}), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  const auto& patterns = result.document->Patterns();
  ASSERT_EQ(patterns.size(), 1u);
  const host::PatternDefinition& pattern = *patterns.front();
  EXPECT_EQ(pattern.tileWidth, 10.0f);
  EXPECT_EQ(pattern.tileHeight, 10.0f);
  ASSERT_NE(pattern.tile, nullptr);
  // One fill of two subpaths: a compound path, painted black.
  const host::Art* squares = pattern.tile->firstChild;
  ASSERT_NE(squares, nullptr);
  EXPECT_EQ(squares->next, nullptr);
  ASSERT_EQ(squares->type, platform::kArtTypeCompoundPath);
  const host::Art* lower = squares->firstChild;
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(lower->next, nullptr);
  EXPECT_EQ(test_support::AnchorCoordinates(lower->path), (std::vector<float>{0, 0, 5, 0, 5, 5, 0, 5}));
  EXPECT_EQ(test_support::AnchorCoordinates(lower->next->path), (std::vector<float>{5, 5, 10, 5, 10, 10, 5, 10}));
  // The pattern sets no colour, so the squares have PDF's initial black, and black is 1 in the
  // host's grey, which counts ink.
  EXPECT_EQ(std::get<platform::GreyColor>(lower->style.fill).grey, 1.0f);

  const host::Art& path = OnlyArt(*result.document);
  ASSERT_EQ(path.type, platform::kArtTypePath);
  EXPECT_EQ(test_support::AnchorCoordinates(path.path), (std::vector<float>{0, 0, 80, 0, 80, 60, 0, 60}));
  ASSERT_TRUE(path.style.fillPaint);
  const auto& paint = std::get<host::PatternPaint>(path.style.fill);
  // Compares addresses: the paint must refer to the definition the document holds, not to an equal
  // one elsewhere.
  EXPECT_EQ(paint.pattern, &pattern);
  // The pattern has no /Matrix and its BBox starts at (0, 0), so nothing is left to place and the
  // paint's matrix is the identity.
  ExpectMatrix(paint.matrix, {1, 0, 0, 1, 0, 0});
}

TEST(PdfPatternImport, ThePatternMatrixAndTheBBoxCornerPlaceTheCell) {
  // Turned a quarter, scaled twice, moved; the cell starts at the BBox's corner (2, 3), so
  // the tile art moves by (-2, -3) and the paint's matrix by (2, 3) in pattern space.
  const std::string pattern = TilingPattern("/PaintType 1 /BBox [2 3 12 13] /XStep 10 /YStep 10 /Matrix [0 2 -2 0 30 10]",
                                            "2 3 5 5 re f");
  const ImportResult result =
      ImportPdf(MakePdf("2 0 0 2 0 0 cm /Pattern cs /P1 scn 0 0 40 40 re f", "/Pattern << /P1 5 0 R >>", "", {pattern}),
                1);
  ASSERT_NE(result.document, nullptr) << result.error;
  ASSERT_EQ(result.document->Patterns().size(), 1u);
  const host::PatternDefinition& definition = *result.document->Patterns().front();
  ASSERT_NE(definition.tile, nullptr);
  ASSERT_NE(definition.tile->firstChild, nullptr);
  const std::vector<float> square = test_support::AnchorCoordinates(definition.tile->firstChild->path);
  const std::vector<float> expected = {0, 0, 5, 0, 5, 5, 0, 5};
  ASSERT_EQ(square.size(), expected.size());
  for (std::size_t index = 0; index < square.size(); ++index) EXPECT_NEAR(square[index], expected[index], 1e-4);
  // The pattern matrix is relative to the page's default space, not to the cm before the fill.
  const auto& paint = std::get<host::PatternPaint>(OnlyArt(*result.document).style.fill);
  // The corner (2, 3) goes through the pattern's matrix: x is 0 * 2 - 2 * 3 + 30 = 24 and y is 2 *
  // 2 + 0 * 3 + 10 = 14. Had the cm before the fill counted, the factors of 2 would have become 4.
  ExpectMatrix(paint.matrix, {0, 2, -2, 0, 24, 14});
}

// The first art of the only pattern's tile, for a tile drawing content in resources; the
// pattern is moved to (30, 10), which the tile art must not carry.
const host::Art* FirstTileArt(const ImportResult& result) {
  // Answers null when the import failed or did not give exactly one pattern, so a caller needs a
  // single ASSERT_NE and can print the import's error with it. The pointer leads into the result's
  // document, so callers keep the result in a variable while they read the art.
  if (result.document == nullptr || result.document->Patterns().size() != 1) return nullptr;
  const host::PatternDefinition& definition = *result.document->Patterns().front();
  return definition.tile != nullptr ? definition.tile->firstChild : nullptr;
}

ImportResult ImportTile(const std::string& resources, const std::string& content) {
  const std::string pattern = TilingPattern(
      "/PaintType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Matrix [1 0 0 1 30 10] /Resources << " + resources + " >>",
      content);
  return ImportPdf(MakePdf("/Pattern cs /P1 scn 0 0 80 60 re f", "/Pattern << /P1 5 0 R >>", "", {pattern}), 1);
}

// Each kind of art has its own position to get right: the shading its gradient's origin, the text
// its matrix. With the pattern's offset (30, 10) wrongly included, the gradient would start at
// (30, 10) and the text at (32, 13).
TEST(PdfPatternImport, ShadingsAndTextInATileLieInTheCell) {
  // An axial shading across the cell.
  const ImportResult shaded = ImportTile(
      "/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 10 0] /Extend [true true]"
      " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>",
      "/Sh0 sh");
  const host::Art* painted = FirstTileArt(shaded);
  ASSERT_NE(painted, nullptr) << shaded.error;
  // The sh operator paints whatever the clip allows, which in a tile is the BBox, so the gradient
  // comes as a path the size of the cell.
  EXPECT_EQ(test_support::AnchorCoordinates(painted->path), (std::vector<float>{0, 0, 10, 0, 10, 10, 0, 10}));
  const auto& paint = std::get<host::GradientPaint>(painted->style.fill);
  EXPECT_EQ(paint.origin.h, 0.0f);
  EXPECT_EQ(paint.origin.v, 0.0f);
  EXPECT_EQ(paint.length, 10.0f);

  const ImportResult lettered = ImportTile(kHelvetica, "BT /F1 8 Tf 2 3 Td (A) Tj ET");
  const host::Art* text = FirstTileArt(lettered);
  ASSERT_NE(text, nullptr) << lettered.error;
  ASSERT_EQ(text->type, platform::kArtTypeText);
  EXPECT_NEAR(text->text.matrix.tx, 2.0f, 1e-4);
  EXPECT_NEAR(text->text.matrix.ty, 3.0f, 1e-4);
}

// Sharing goes by what a tile holds, not by its object number: P1 and P2 are two objects with the
// same content and must give one definition. An uncoloured pattern has no colour until it is used,
// so P3 needs one definition for each colour.
TEST(PdfPatternImport, IdenticalTilesShareOneDefinitionAndUncolouredOnesTakeTheirColour) {
  const std::string uncoloured = TilingPattern("/PaintType 2 /BBox [0 0 10 10] /XStep 10 /YStep 10", "0 0 5 5 re f");
  const ImportResult result = ImportPdf(
      MakePdf("/Pattern cs /P1 scn 0 0 30 30 re f 1 0 0 1 40 40 cm 0 0 30 30 re f\n"
              "/Pattern CS /P1 SCN 4 w 0 0 m 50 0 l S\n"
              "0.5 0 0 0.5 0 0 cm /P2 scn 0 0 40 40 re f\n"
              "/CsP cs 1 0 0 /P3 scn 0 0 40 40 re f 0 0 1 /P3 scn 0 0 40 40 re f",
              "/Pattern << /P1 5 0 R /P2 6 0 R /P3 7 0 R >> /ColorSpace << /CsP [/Pattern /DeviceRGB] >>", "", {kCheckerboard, kCheckerboard, uncoloured}),
      1);
  ASSERT_NE(result.document, nullptr) << result.error;
  // The checkerboard (two objects, four uses, one of them a stroke), and the uncoloured
  // square once in red and once in blue.
  const auto& patterns = result.document->Patterns();
  ASSERT_EQ(patterns.size(), 3u);
  const std::vector<const host::Art*> art = ArtOf(*result.document->LayerAt(0));
  ASSERT_EQ(art.size(), 6u);
  // std::get throws if the colour is not a pattern, which fails the test at that use.
  const auto patternOf = [](const host::Color& color) { return std::get<host::PatternPaint>(color).pattern; };
  // Topmost first: blue square, red square, the checkerboard at half size, the stroke, two fills.
  for (std::size_t index : {2u, 4u, 5u}) EXPECT_EQ(patternOf(art[index]->style.fill), patterns[0].get());
  ASSERT_TRUE(art[3]->style.strokePaint);
  EXPECT_FALSE(art[3]->style.fillPaint);
  EXPECT_EQ(patternOf(art[3]->style.stroke), patterns[0].get());
  // The transform in force at the stroke only moves, by (40, 40), so the width of 4 is unchanged.
  EXPECT_EQ(art[3]->style.strokeWidth, 4.0f);
  // P2 is used under a transform that halves, yet its matrix stays the identity: the transform
  // shrinks the path being filled, not the pattern.
  ExpectMatrix(std::get<host::PatternPaint>(art[2]->style.fill).matrix, {1, 0, 0, 1, 0, 0});
  EXPECT_EQ(patternOf(art[1]->style.fill), patterns[1].get());
  EXPECT_EQ(patternOf(art[0]->style.fill), patterns[2].get());
  const auto tileColor = [&](std::size_t index) {
    return std::get<platform::ThreeColor>(patterns[index]->tile->firstChild->style.fill);
  };
  EXPECT_EQ(tileColor(1).red, 1.0f);
  EXPECT_EQ(tileColor(2).blue, 1.0f);
  EXPECT_EQ(tileColor(2).red, 0.0f);
}

bool HasWarning(const ImportResult& result, const std::string& part) {
  for (const std::string& warning : result.warnings) {
    if (warning.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(PdfPatternImport, TheBBoxAgainstTheStep) {
  // A BBox smaller than the step lets only its part of the cell through: the tile art is
  // clipped to it. A larger one overlaps the neighbouring cells, which the host cannot hold.
  const ImportResult small = ImportPdf(
      MakePdf("/Pattern cs /P1 scn 0 0 80 60 re f", "/Pattern << /P1 5 0 R >>", "",
              {TilingPattern("/PaintType 1 /BBox [0 0 4 6] /XStep 10 /YStep 10", "0 0 8 8 re f")}),
      1);
  ASSERT_NE(small.document, nullptr) << small.error;
  ASSERT_EQ(small.document->Patterns().size(), 1u);
  const host::PatternDefinition& pattern = *small.document->Patterns().front();
  // The tile's size is the step of 10, not the BBox's 4 x 6; the rest of the cell stays empty.
  EXPECT_EQ(pattern.tileWidth, 10.0f);
  const host::Art* group = pattern.tile->firstChild;
  ASSERT_EQ(group->type, platform::kArtTypeGroup);
  EXPECT_TRUE(group->clipped);
  // The BBox becomes the clip at the front of the group, and the 8 x 8 square behind it keeps its
  // full size instead of being cut down to 4 x 6.
  EXPECT_EQ(test_support::AnchorCoordinates(group->firstChild->path), (std::vector<float>{0, 0, 4, 0, 4, 6, 0, 6}));
  EXPECT_EQ(test_support::AnchorCoordinates(group->firstChild->next->path), (std::vector<float>{0, 0, 8, 0, 8, 8, 0, 8}));
  EXPECT_FALSE(HasWarning(small, "BBox"));

  const ImportResult large = ImportPdf(
      MakePdf("/Pattern cs /P1 scn 0 0 80 60 re f", "/Pattern << /P1 5 0 R >>", "",
              {TilingPattern("/PaintType 1 /BBox [0 0 15 15] /XStep 10 /YStep 10", "0 0 15 15 re f")}),
      1);
  ASSERT_NE(large.document, nullptr) << large.error;
  ASSERT_EQ(large.document->Patterns().size(), 1u);
  // The import goes on with the step as the tile's size, so the 15-point BBox costs a warning and
  // not the pattern.
  EXPECT_EQ(large.document->Patterns().front()->tileWidth, 10.0f);
  EXPECT_TRUE(HasWarning(large, "BBox is larger than its step")) << large.warnings.size();
}

TEST(PdfPatternImport, APatternInsideATileIsLeftOutWithAWarning) {
  const std::string inner = TilingPattern("/PaintType 1 /BBox [0 0 2 2] /XStep 2 /YStep 2", "0 0 1 1 re f");
  // The first square is filled plainly and the second with the inner pattern. One of each shows
  // that leaving out the inner pattern does not take the rest of the tile with it.
  const std::string outerContent = "0 0 5 5 re f /Pattern cs /Q scn 5 5 5 5 re f";
  const std::string outer = "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] "
                            "/XStep 10 /YStep 10 /Resources << /Pattern << /Q 6 0 R >> >> /Length " +
                            std::to_string(outerContent.size()) + " >>\nstream\n" + outerContent + "\nendstream";
  // The outer pattern names the inner one as 6 0 R, so it has to be the first of the two extra
  // objects and the inner one the second.
  const ImportResult result =
      ImportPdf(MakePdf("/Pattern cs /P1 scn 0 0 80 60 re f", "/Pattern << /P1 5 0 R >>", "", {outer, inner}), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  EXPECT_TRUE(HasWarning(result, "a tiling pattern inside a pattern's tile was left out"));
  ASSERT_EQ(result.document->Patterns().size(), 1u);
  // The outer tile keeps its own square; the inner pattern's path stays as an empty clip.
  const host::Art* square = result.document->Patterns().front()->tile->firstChild;
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->next, nullptr);
  EXPECT_EQ(test_support::AnchorCoordinates(square->path), (std::vector<float>{0, 0, 5, 0, 5, 5, 0, 5}));
}

// Flattened art is the harder case, as its pixels and their position both have to be in the cell's
// space: with the pattern's offset included, the square would be placed 30 points off in each
// direction.
TEST(PdfPatternImport, TextAndFlattenedArtInATileLandInTheCell) {
  // A cell placed at (30, 30) on the page holding text at (1, 1) and a half-opaque square at
  // (10, 10): both in the cell's own space, not the page's.
  const std::string content = "BT /F1 8 Tf 1 1 Td (A) Tj ET /Half gs 10 10 5 5 re f";
  const std::string pattern =
      "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20"
      " /Matrix [1 0 0 1 30 30] /Resources << " + kHelvetica + " /ExtGState << /Half << /ca 0.5 >> >> >> /Length " +
      std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
  const ImportResult result =
      ImportPdf(MakePdf("/Pattern cs /P1 scn 0 0 100 100 re f", "/Pattern << /P1 5 0 R >>", "", {pattern}), 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  ASSERT_EQ(result.document->Patterns().size(), 1u);
  const host::Art* tile = result.document->Patterns().front()->tile;
  ASSERT_NE(tile, nullptr);
  const host::Art* square = tile->firstChild;
  ASSERT_NE(square, nullptr);
  ASSERT_EQ(square->type, platform::kArtTypeGeneric);
  const host::Art* raster = square->firstChild;
  ASSERT_NE(raster, nullptr);
  EXPECT_FLOAT_EQ(raster->raster.matrix.tx, 10.0f);  // the square's top-left corner
  // The square starts at y = 10 and is 5 high, so its top is at 15.
  EXPECT_FLOAT_EQ(raster->raster.matrix.ty, 15.0f);
  // Tile art lies in the cell, not on the page: nothing lies below it.
  EXPECT_EQ(raster->raster.image->colors, host::RasterColors::kRgba);
  // The square is drawn after the text and lies above it, so the text is the next one down.
  const host::Art* text = square->next;
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->type, platform::kArtTypeText);
  EXPECT_FLOAT_EQ(text->text.matrix.tx, 1.0f);
  EXPECT_FLOAT_EQ(text->text.matrix.ty, 1.0f);
}

TEST_F(FileImport, AnSvgGradientStrokeIsAPathStrokedWithTheGradient) {
  // Cairo writes it as a shading clipped by the stroke's outline.
  const auto svg = Write("g.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><defs>"
                         "<linearGradient id='g' x1='20' y1='0' x2='180' y2='0' gradientUnits='userSpaceOnUse'>"
                         "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>"
                         "</linearGradient></defs>"
                         "<path d='M20 50 L180 50' stroke='url(#g)' stroke-width='10' fill='none'/></svg>");
  const ImportResult result = ImportFile(svg, 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  std::vector<const host::Art*> paths;
  // Walks the whole tree without recursion: each entry is the head of a list of siblings, and a
  // child list met on the way is put aside for later. The paths found are therefore not in
  // stacking order. A layer without art starts with null, which the inner loop skips.
  std::vector<const host::Art*> pending = {result.document->LayerAt(0)->firstArt};
  while (!pending.empty()) {
    const host::Art* art = pending.back();
    pending.pop_back();
    for (; art != nullptr; art = art->next) {
      if (art->type == platform::kArtTypePath) paths.push_back(art);
      if (art->firstChild != nullptr) pending.push_back(art->firstChild);
    }
  }
  // The stroke alone: no gradient filling the page.
  ASSERT_EQ(paths.size(), 1u);
  // All lengths are 0.75 of the SVG's: the width 10 gives 7.5, the gradient from 20 to 180 gives
  // 120, and the line's ends at 20 and 180 give 15 and 135.
  const host::Art& stroke = *paths.front();
  EXPECT_FALSE(stroke.style.fillPaint);
  ASSERT_TRUE(stroke.style.strokePaint);
  EXPECT_NEAR(stroke.style.strokeWidth, 7.5f, 1e-3);
  // get_if gives null for another kind of colour, so the test fails with a message instead of an
  // exception.
  const auto* paint = std::get_if<host::GradientPaint>(&stroke.style.stroke);
  ASSERT_NE(paint, nullptr);
  ASSERT_NE(paint->gradient, nullptr);
  EXPECT_NEAR(paint->length, 120.0f, 1e-2);  // 160 pixels
  ASSERT_EQ(stroke.path.segments.size(), 2u);
  EXPECT_NEAR(stroke.path.segments[0].anchor.h, 15.0f, 1e-3);
  EXPECT_NEAR(stroke.path.segments[1].anchor.h, 135.0f, 1e-3);
  for (const std::string& warning : result.warnings) EXPECT_EQ(warning.find("left out"), std::string::npos) << warning;
}

// The pattern is used by a rectangle and a circle, shapes of different size and position, and both
// must point to the one definition.
TEST_F(FileImport, AnSvgPatternBecomesOneDefinitionForEveryUse) {
  const auto svg = Write("p.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'><defs>"
                         "<pattern id='c' width='8' height='8' patternUnits='userSpaceOnUse'>"
                         "<rect width='4' height='4' fill='#ff0000'/></pattern></defs>"
                         "<rect x='8' y='8' width='64' height='40' fill='url(#c)'/>"
                         "<circle cx='90' cy='50' r='20' fill='url(#c)'/></svg>");
  const ImportResult result = ImportFile(svg, 1);
  ASSERT_NE(result.document, nullptr) << result.error;
  ASSERT_EQ(result.document->Patterns().size(), 1u);
  const host::PatternDefinition& pattern = *result.document->Patterns().front();
  ASSERT_NE(pattern.tile, nullptr);
  std::vector<const host::Art*> painted;
  std::vector<const host::Art*> pending = {result.document->LayerAt(0)->firstArt};
  while (!pending.empty()) {
    const host::Art* art = pending.back();
    pending.pop_back();
    for (; art != nullptr; art = art->next) {
      // Only filled paths are gathered, so paths that carry no fill paint, wherever they lie in
      // the tree, do not disturb the count of two.
      if (art->type == platform::kArtTypePath && art->style.fillPaint) painted.push_back(art);
      if (art->firstChild != nullptr) pending.push_back(art->firstChild);
    }
  }
  ASSERT_EQ(painted.size(), 2u);
  for (const host::Art* art : painted) {
    const auto& paint = std::get<host::PatternPaint>(art->style.fill);
    EXPECT_EQ(paint.pattern, &pattern);
    // A tile of 8 pixels is 6 points on the page, whatever size Cairo gave its cell.
    EXPECT_NEAR(pattern.tileWidth * paint.matrix.a, 6.0, 1e-3);
    EXPECT_NEAR(pattern.tileHeight * std::fabs(paint.matrix.d), 6.0, 1e-3);
  }
}

}  // namespace
}  // namespace zelta::importer
