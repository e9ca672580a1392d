#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/document/art.h"
#include "importer/pdf_import.h"
#include "tests/import/import_results.h"
#include "tests/import/point_box.h"
#include "tests/support/one_page_pdf.h"

namespace zelta::importer {
namespace {

using test_support::Mentions;

ImportResult ImportPage(const std::string& content) {
  return ImportPdf(test_support::OnePagePdf(content), 1);
}

// The art on the page, topmost first.
std::vector<const host::Art*> PageArt(const ImportResult& result) {
  std::vector<const host::Art*> art;
  for (const host::Art* item = result.document->LayerAt(0)->firstArt; item != nullptr; item = item->next) {
    art.push_back(item);
  }
  return art;
}

// The paths a stroke became: a path itself, or a compound path's members.
std::vector<const host::Art*> Subpaths(const host::Art& art) {
  if (art.type == platform::kArtTypePath) return {&art};
  std::vector<const host::Art*> subpaths;
  for (const host::Art* member = art.firstChild; member != nullptr; member = member->next) subpaths.push_back(member);
  return subpaths;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << ", value " << i;
}

TEST(DashImport, ADashedStrokeBecomesItsDashesStrokedSolid) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::vector<float>> dashes;  // each dash's anchors
    bool closed = false;                     // a closed subpath the pattern never leaves
  };
  const std::string line = " 10 50 m 30 50 l S";
  const std::string square = " 10 10 m 20 10 l 20 20 l 10 20 l h S";
  const std::vector<Case> cases = {
      {"dash 4 gap 2", "[4 2] 0 d" + line, {{10, 50, 14, 50}, {16, 50, 20, 50}, {22, 50, 26, 50}, {28, 50, 30, 50}}},
      {"a phase of 1", "[4 2] 1 d" + line, {{10, 50, 13, 50}, {15, 50, 19, 50}, {21, 50, 25, 50}, {27, 50, 30, 50}}},
      {"an odd array repeats with on and off swapped", "[3] 0 d" + line,
       {{10, 50, 13, 50}, {16, 50, 19, 50}, {22, 50, 25, 50}, {28, 50, 30, 50}}},
      {"a phase in the gap, scaled by the transform", "2 0 0 2 0 0 cm [2 1] 2.5 d 5 25 m 15 25 l S",
       {{11, 50, 15, 50}, {17, 50, 21, 50}, {23, 50, 27, 50}, {29, 50, 30, 50}}},
      // Along the perimeter: on 0 to 30, off to 35, on again to 40 and on through the start.
      {"a closed subpath keeps one dash across its start", "[30 5] 0 d" + square,
       {{10, 15, 10, 10, 20, 10, 20, 20, 10, 20}}},
      {"a closed subpath the pattern never leaves stays closed", "[50 5] 0 d" + square,
       {{10, 10, 20, 10, 20, 20, 10, 20}}, true},
      {"each subpath begins the pattern anew", "[4 100] 0 d 10 50 m 30 50 l 10 60 m 30 60 l S",
       {{10, 50, 14, 50}, {10, 60, 14, 60}}},
  };
  for (const Case& c : cases) {
    const ImportResult result = ImportPage(c.content);
    ASSERT_NE(result.document, nullptr) << c.name << ": " << result.error;
    EXPECT_FALSE(Mentions(result, "dash")) << c.name;
    const std::vector<const host::Art*> art = PageArt(result);
    ASSERT_EQ(art.size(), 1u) << c.name;
    const auto subpaths = Subpaths(*art[0]);
    ASSERT_EQ(subpaths.size(), c.dashes.size()) << c.name;
    for (std::size_t i = 0; i < subpaths.size(); ++i) {
      EXPECT_TRUE(subpaths[i]->style.strokePaint) << c.name;
      EXPECT_FALSE(subpaths[i]->style.fillPaint) << c.name;
      EXPECT_EQ(subpaths[i]->path.closed, c.closed) << c.name << ", dash " << i;
      ExpectNear(test_support::AnchorCoordinates(subpaths[i]->path), c.dashes[i], std::string(c.name) + ", dash " + std::to_string(i));
    }
  }
}

TEST(DashImport, ADashOnACurveEndsOnTheCurveAtItsLength) {
  // A quarter circle of radius 10 around (50, 50) from its right to its top; the first dash is
  // 5 long: it ends half a radian round.
  const double k = 0.5522847498 * 10.0;
  char content[256];
  std::snprintf(content, sizeof content, "[5 100] 0 d 60 50 m 60 %.6f %.6f 60 50 60 c S", 50.0 + k, 50.0 + k);
  const ImportResult result = ImportPage(content);
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = PageArt(result);
  ASSERT_EQ(art.size(), 1u);
  ASSERT_EQ(art[0]->type, platform::kArtTypePath);
  const std::vector<host::Segment>& segments = art[0]->path.segments;
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_FALSE(art[0]->path.closed);
  EXPECT_NEAR(segments[1].anchor.h, 50.0 + 10.0 * std::cos(0.5), 0.02);
  EXPECT_NEAR(segments[1].anchor.v, 50.0 + 10.0 * std::sin(0.5), 0.02);
  // Still a curve, leaving upwards: its first handle lies above its start.
  EXPECT_GT(segments[0].out.v - segments[0].anchor.v, 0.5);
}

TEST(DashImport, AFilledDashedPathIsAFillBelowItsDashes) {
  // On for 25 round the square, off for 5, on again through the start.
  const ImportResult result = ImportPage("[25 5] 0 d 1 0 0 rg 10 10 m 20 10 l 20 20 l 10 20 l h B");
  ASSERT_NE(result.document, nullptr) << result.error;
  const std::vector<const host::Art*> art = PageArt(result);
  ASSERT_EQ(art.size(), 2u);
  // Topmost the dash, stroked only; below it the whole square, filled only.
  EXPECT_TRUE(art[0]->style.strokePaint);
  EXPECT_FALSE(art[0]->style.fillPaint);
  ExpectNear(test_support::AnchorCoordinates(art[0]->path), {10, 20, 10, 10, 20, 10, 20, 20, 15, 20}, "the dash");
  EXPECT_FALSE(art[0]->path.closed);
  EXPECT_TRUE(art[1]->style.fillPaint);
  EXPECT_FALSE(art[1]->style.strokePaint);
  ExpectNear(test_support::AnchorCoordinates(art[1]->path), {10, 10, 20, 10, 20, 20, 10, 20}, "the fill");
  // A dash that leaves out only the closing side strokes the filled path itself, left open.
  const ImportResult open = ImportPage("[30 10] 0 d 1 0 0 rg 10 10 m 20 10 l 20 20 l 10 20 l h B");
  ASSERT_NE(open.document, nullptr) << open.error;
  ASSERT_EQ(PageArt(open).size(), 1u);
  const host::Art& path = *PageArt(open)[0];
  EXPECT_TRUE(path.style.fillPaint);
  EXPECT_TRUE(path.style.strokePaint);
  EXPECT_FALSE(path.path.closed);
  ExpectNear(test_support::AnchorCoordinates(path.path), {10, 10, 20, 10, 20, 20, 10, 20}, "filled and stroked");
}

TEST(DashImport, PatternsThatCutNothingOrTooMuchStrokeSolid) {
  // No length at all: solid, as PDF has it, and nothing to warn about.
  const ImportResult zero = ImportPage("[0 0] 0 d 10 50 m 30 50 l S");
  ASSERT_NE(zero.document, nullptr) << zero.error;
  ASSERT_EQ(PageArt(zero).size(), 1u);
  ExpectNear(test_support::AnchorCoordinates(PageArt(zero)[0]->path), {10, 50, 30, 50}, "no length");
  EXPECT_FALSE(Mentions(zero, "dash"));
  // Dashes of no length draw nothing without caps.
  const ImportResult dots = ImportPage("[0 2] 0 d 10 50 m 30 50 l S");
  ASSERT_NE(dots.document, nullptr) << dots.error;
  EXPECT_TRUE(PageArt(dots).empty());
  // Fifty thousand dashes: solid, with a warning.
  const ImportResult fine = ImportPage("[0.001 0.001] 0 d 0 50 m 100 50 l S");
  ASSERT_NE(fine.document, nullptr) << fine.error;
  ASSERT_EQ(PageArt(fine).size(), 1u);
  ExpectNear(test_support::AnchorCoordinates(PageArt(fine)[0]->path), {0, 50, 100, 50}, "too many");
  EXPECT_TRUE(Mentions(fine, "was drawn solid"));
  // A hundred thousand gaps between dashes of no length: solid too, with a warning.
  const ImportResult gaps = ImportPage("[0 0.001] 0 d 0 50 m 100 50 l S");
  ASSERT_NE(gaps.document, nullptr) << gaps.error;
  ASSERT_EQ(PageArt(gaps).size(), 1u);
  EXPECT_TRUE(Mentions(gaps, "was drawn solid"));
}

}  // namespace
}  // namespace zelta::importer
