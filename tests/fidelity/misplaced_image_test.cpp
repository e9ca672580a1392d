// The looser threshold for JPEG raster art still has teeth: the document with one of its
// images moved or mirrored, drawn against the movie of the document as it was, misses it.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "host/core/host_session.h"
#include "tests/fidelity/fidelity_fixture.h"

namespace zelta::fidelity {
namespace {

class MisplacedImageTest : public FidelityTest {};

e2e::Json FixtureJson(const std::string& name) {
  std::ifstream file(FixtureFolder() / name, std::ios::binary);
  return e2e::Json::parse(file);
}

TEST_F(MisplacedImageTest, AMovedOrMirroredImageFailsTheRasterThreshold) {
  const e2e::Json original = FixtureJson("rasters_photo.json");
  // JPEG; the artboard frame, so that a moved image cannot move the frame as well.
  const ExportChoices choices{render::MovieArea::kArtboard};
  Open(original, FixtureFolder());
  const auto movie = ExportOpenDocument(choices);
  ASSERT_TRUE(movie.has_value());
  const auto movieImage = DrawMovie(*movie, choices.scale);
  ASSERT_TRUE(movieImage.has_value());

  struct Change {
    const char* name;
    int raster;                  // index in the layer
    std::array<double, 6> matrix;
  };
  // The first photo (120 x 80 pixels) is [1.5, 0, 0, -1.5, 10, 250]: 180 x 120 points from (10, 250) down.
  const Change changes[] = {
      {"unchanged", 0, {1.5, 0, 0, -1.5, 10, 250}},
      {"moved right by 3 points", 0, {1.5, 0, 0, -1.5, 13, 250}},
      {"moved down by 3 points", 0, {1.5, 0, 0, -1.5, 10, 247}},
      {"mirrored left to right in place", 0, {-1.5, 0, 0, -1.5, 190, 250}},
      {"mirrored upside down in place", 0, {1.5, 0, 0, 1.5, 10, 130}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    e2e::Json altered = original;
    altered["layers"][0]["art"][change.raster]["matrix"] = change.matrix;
    host::HostSession::Instance().CloseDocument();
    Open(altered, FixtureFolder());
    const auto documentImage = DrawDocument(choices);
    ASSERT_TRUE(documentImage.has_value());
    const Comparison comparison = CompareImages(*documentImage, *movieImage, JpegRaster().tolerance);
    std::cout << "[fidelity] rasters_photo.json, first photo " << change.name << ": "
              << DescribeComparison(comparison, JpegRaster()) << "\n";
    const bool unchanged = std::string_view(change.name) == "unchanged";
    EXPECT_EQ(Meets(comparison, JpegRaster()), unchanged) << DescribeComparison(comparison, JpegRaster());
  }
}

}  // namespace
}  // namespace zelta::fidelity
