// Focused fixtures (tests/fidelity/fixtures/): each shows one kind of art, exported and drawn
// both ways. A fixture not in the table is exported with the defaults and held to plain
// vector art's threshold; the table adds export choices and looser thresholds with reasons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/utf8_path.h"
#include "tests/fidelity/fidelity_fixture.h"

namespace zelta::fidelity {
namespace {

struct FixtureCase {
  std::string file;
  std::string label;  // tells cases of one file apart
  ExportChoices choices;
  Threshold threshold = VectorArt();
};

// The rows are built once, on first use, and shared by both tests below. The file must be the bare
// name with its extension, since CasesFor looks for an exact match.
const std::vector<FixtureCase>& Cases() {
  static const std::vector<FixtureCase> cases{
      {"size_modes.json", "content", {render::MovieArea::kContent}},
      {"size_modes.json", "artboard", {render::MovieArea::kArtboard}},
      {"size_modes.json", "border", {render::MovieArea::kBorder}},
      {"rasters.json", "lossless", {render::MovieArea::kContent, true}},
      {"rasters_photo.json", "JPEG", {render::MovieArea::kContent, false}, JpegRaster()},
      {"rasters_photo.json", "lossless", {render::MovieArea::kContent, true},
       {8, 0.985, 1.0, "a photo's pixels resampled: each renderer smooths a scaled or turned image its own way"}},
      {"curves_single_handle.json", "", {},
       {8, 0.975, 1.5, "a cubic with one retracted handle becomes one quadratic on the other handle, "
                       "which can stray by several points"}},
      {"strokes_hairline.json", "", {},
       {8, 0.98, 1.0, "the previewer draws a line at least a pixel wide; the document's thinner lines are fainter"}},
      {"compound_paint.json", "", {},
       {8, 0.98, 1.0, "the twelve stops become two bands stacked under the donut's clip, each anti-aliased "
                      "against its curved edges, so the lower band's end colour tints the edge pixels where the "
                      "upper band shows (as on a plain path of many stops)"}},
      {"gradients_radial_highlight.json", "", {},
       {96, 0.85, 24.0, "the movie moves the whole circle to the highlight; the document keeps the circle "
                        "round the origin with a focal point at the highlight"}},
  };
  return cases;
}

// A listed file gets just its own rows, in table order: size_modes.json yields three, while
// rasters.json yields one and so is exported lossless only.
std::vector<FixtureCase> CasesFor(const std::string& file) {
  std::vector<FixtureCase> found;
  for (const FixtureCase& c : Cases()) {
    if (c.file == file) found.push_back(c);
  }
  // Empty choices mean the content area, JPEG and scale 1, so a new .json file in the folder is
  // tested without a row here.
  if (found.empty()) found.push_back({file, "", {}});
  return found;
}

class FixtureFidelityTest : public FidelityTest {};

TEST_F(FixtureFidelityTest, EveryFixturesMovieShowsItsDocument) {
  const auto fixtures = JsonFilesIn(FixtureFolder());
  // With no files the loop below would compare nothing and still pass.
  ASSERT_FALSE(fixtures.empty()) << "no fixtures under " << host::PathToUtf8(FixtureFolder());
  for (const auto& file : fixtures) {
    for (const FixtureCase& c : CasesFor(host::PathToUtf8(file.filename()))) {
      const std::string name = c.file + (c.label.empty() ? "" : ", " + c.label);
      SCOPED_TRACE(name);
      const auto drawn = ExportAndDraw(file, c.choices);
      // ExportAndDraw has already failed the test when it answers none, so the loop just goes on
      // to the next case.
      if (drawn) ExpectAgreement("fixture " + name, *drawn, c.threshold);
    }
  }
}

// The test above walks the folder, not the table, so a row with a misspelt file name would never
// be used and nobody would notice; this catches it.
TEST_F(FixtureFidelityTest, EveryCaseNamesAFixture) {
  for (const FixtureCase& c : Cases()) {
    EXPECT_TRUE(std::filesystem::exists(FixtureFolder() / c.file)) << c.file;
    // A share other than the default 0.99 must come with its reason. Comparing doubles exactly
    // works because default rows take the value from VectorArt() too.
    EXPECT_TRUE(c.threshold.minShare == VectorArt().minShare || !c.threshold.reason.empty()) << c.file;
  }
}

}  // namespace
}  // namespace zelta::fidelity
