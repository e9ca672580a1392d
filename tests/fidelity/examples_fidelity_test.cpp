// Every example document: its movie's preview against the host's drawing of it. The examples
// are found when the test runs, so a new one is compared without being listed; one whose art
// the format approximates, or that one side does not draw yet, gets its looser threshold here
// with the reason.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/core/utf8_path.h"
#include "tests/fidelity/fidelity_fixture.h"

namespace zelta::fidelity {
namespace {

// Keyed by file name; every other example is held to plain vector art's threshold.
const std::map<std::string, Threshold>& LooserExamples() {
  static const std::map<std::string, Threshold> table{
      {"raster.json", JpegRaster()},
      {"paint.json",
       {8, 0.85, 8.5,
        "gradients the movie approximates (a linear one spans the shape's bounds, origin, length and the "
        "matrix's scale are dropped, a radial highlight moves the circle, ten stops become eight), the "
        "gradient stroke the movie drops, and a pattern neither side draws the same way"}},
      {"chart.json",
       {32, 0.965, 3.0,
        "the chart reaches the movie as an image rasterized at 150 dpi and drawn at 1 pixel a point: every "
        "edge is resampled, so the share is counted at 32 levels"}},
      {"mesh.json",
       {32, 0.99, 1.5,
        "the mesh reaches the movie as an image rasterized at 150 dpi, clipped by its outline: its colours "
        "are sampled and its edges resampled, so the share is counted at 32 levels"}},
      {"text.json",
       {8, 0.955, 1.4,
        "two runs have strokes of 0.5 and 0.6 points round every glyph: the previewer draws a line at least a "
        "pixel wide, the document's thinner lines are fainter"}},
      {"patterns.json",
       {8, 0.955, 1.0,
        "expanded tiles are shapes of their own: the movie anti-aliases each band's edges, so faint seams "
        "show where bands and cells meet, and the tile's gradient spans each band's bounds"}},
      {"complex.json",
       {32, 0.985, 1.2,
        "every complex kind together: the rasterized mesh and chart, the hairline text strokes, the seams of "
        "the expanded pattern tiles (see mesh.json, chart.json, text.json, patterns.json)"}},
  };
  return table;
}

Threshold ThresholdFor(const std::string& example) {
  const auto found = LooserExamples().find(example);
  return found == LooserExamples().end() ? VectorArt() : found->second;
}

class ExampleFidelityTest : public FidelityTest {};

TEST_F(ExampleFidelityTest, EveryExamplesMovieShowsItsDocument) {
  const auto examples = JsonFilesIn(ExampleFolder());
  ASSERT_FALSE(examples.empty()) << "no examples/*.json under ZELTA_SOURCE_DIR";
  for (const auto& file : examples) {
    const std::string name = host::PathToUtf8(file.filename());
    SCOPED_TRACE(name);
    const auto drawn = ExportAndDraw(file, {});
    if (drawn) ExpectAgreement("example " + name, *drawn, ThresholdFor(name));
  }
}

TEST_F(ExampleFidelityTest, EveryLooserThresholdNamesAnExample) {
  for (const auto& [name, threshold] : LooserExamples()) {
    EXPECT_TRUE(std::filesystem::exists(ExampleFolder() / name)) << name << " is not an example any more";
    EXPECT_FALSE(threshold.reason.empty()) << name;
  }
}

}  // namespace
}  // namespace zelta::fidelity
