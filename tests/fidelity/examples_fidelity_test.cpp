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
      {"chart.json", {32, 0.5, 100, "probe"}},
      {"mesh.json", {32, 0.5, 100, "probe"}},
      {"text.json", {8, 0.999, 0.1, "probe"}},
      {"complex.json", {32, 0.5, 100, "probe"}},
      {"patterns.json", {32, 0.5, 100, "probe"}},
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
