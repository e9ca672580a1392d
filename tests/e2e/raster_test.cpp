// Raster art through the built plug-in: its place among the art (depths, clip groups, hidden
// art), images next to the document, and the failures that end an export cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/document/document_snapshot.h"
#include "plugin/vector/movie_limits.h"
#include "tests/e2e/export_fixture.h"
#include "tests/support/image_files.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::e2e {
namespace {

constexpr std::int32_t kLosslessRadio = 1002;

Json Square(double left) { return RectangleOf(left, 200, left + 100, 100, Fill(Rgb(0, 0, 1))); }
Json ClipPath() { return RectangleOf(0, 500, 500, 0, ClipStyle()); }
Json SmallRaster() { return RasterOf("rgb", 2, {"ff0000 00ff00", "0000ff ffffff"}, {10, 0, 0, -10, 20, 300}); }

// The movie with its decoded pixels.
zmv::Movie ReadWithPixels(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  zmv::ParseOptions options;
  options.keepPixels = true;
  zmv::ParseResult parsed = zmv::ParseMovie(bytes, options);
  EXPECT_FALSE(parsed.HasErrors());
  return std::move(parsed.movie);
}

TEST_F(ExportTest, RastersTakeTheirPlaceAmongTheArt) {
  const struct {
    const char* name;
    Json layers;
    const char* placements;
    std::size_t bitmaps;
  } cases[] = {
      // Each raster defines its bitmap, then its shape: two ids, one depth.
      {"between two paths", {LayerOf({Square(0), SmallRaster(), Square(200)})}, "1@16383 3@16382 4@16381", 1},
      {"hidden raster art is left out", {LayerOf({Hidden(SmallRaster()), Square(0)})}, "1@16383", 0},
      {"a raster inside a clip group is clipped with the rest",
       {LayerOf({GroupOf({ClipPath(), SmallRaster(), Square(0)}, true)})}, "2@16383 3@16382 4@16381/16383", 1},
      // Only a path clips: a group that starts with a raster is an ordinary container.
      {"a raster first in a clip group does not clip",
       {LayerOf({GroupOf({SmallRaster(), Square(0)}, true)})}, "2@16383 3@16382", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentOf(c.layers));
    ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
    const zmv::Movie movie = ReadMovie();
    EXPECT_EQ(Placements(movie), c.placements);
    EXPECT_EQ(movie.bitmaps.size(), c.bitmaps);
  }
}

TEST_F(ExportTest, AnImageFileNextToTheDocumentBecomesABitmap) {
  std::filesystem::create_directories(Scratch() / "images");
  testing::JpegImage jpeg;
  jpeg.width = 16;
  jpeg.height = 8;
  jpeg.components = 3;
  for (int y = 0; y < jpeg.height; ++y)
    for (int x = 0; x < jpeg.width; ++x) jpeg.samples.insert(jpeg.samples.end(), {200, 40, static_cast<std::uint8_t>(x < 8 ? 20 : 220)});
  testing::WriteFile(Scratch() / "images" / "photo.jpg", testing::EncodeJpeg(jpeg));
  Json raster = {{"kind", "raster"}, {"image", "images/photo.jpg"}, {"matrix", {2, 0, 0, -2, 10, 100}}};
  Open(DocumentOf({LayerOf({raster})}), Scratch());
  SetOptions({host::Click(kLosslessRadio)});
  ASSERT_EQ(Export(), platform::kNoError) << errorOutput_;
  const zmv::Movie movie = ReadWithPixels(Scratch() / "movie.zmv");
  ASSERT_EQ(movie.bitmaps.size(), 1u);
  const zmv::Bitmap& bitmap = movie.bitmaps[0];
  EXPECT_EQ(bitmap.code, 20u);
  EXPECT_EQ(bitmap.width, 16u);
  EXPECT_EQ(bitmap.height, 8u);
  // The left half bluish, the right half violet, as the file holds them.
  const auto blue = [&](std::size_t x, std::size_t y) { return int{bitmap.pixels[(y * 16 + x) * 4 + 2]}; };
  EXPECT_NEAR(blue(2, 3), 20, 8);
  EXPECT_NEAR(blue(13, 3), 220, 8);
  EXPECT_NEAR(int{bitmap.pixels[0]}, 200, 8);
}

// The host's block limit refuses the raster's buffers: the export fails with the host's
// out-of-memory code and its message, leaves no movie and the document unchanged.
TEST_F(ExportTest, MemoryTheHostRefusesEndsTheExportWithOutOfMemory) {
  Open(DocumentOf({LayerOf({Square(0), SmallRaster()})}));
  host::HostSession& session = host::HostSession::Instance();
  const host::DocumentSnapshot before = host::TakeSnapshot(*session.CurrentDocument());
  session.Blocks().SetByteLimit(session.Blocks().LiveBytes() + 64);
  EXPECT_EQ(Export(), platform::kOutOfMemoryError);
  session.Blocks().SetByteLimit(UINT64_MAX);
  EXPECT_NE(errorOutput_.find("insufficient memory"), std::string::npos) << errorOutput_;
  EXPECT_TRUE(ScratchFiles().empty()) << "a failed export leaves nothing at its target";
  EXPECT_EQ(host::DescribeDifferences(before, host::TakeSnapshot(*session.CurrentDocument())), "");
}

TEST_F(ExportTest, ARasterWiderThanABitmapCanSayEndsTheExport) {
  Open(DocumentOf({LayerOf({RasterOf("bitmap", 65536, {std::string(65536 * 2, '0')}, {0.001, 0, 0, -1, 0, 10})})}));
  EXPECT_EQ(Export(), kBitmapSizeError);
  EXPECT_TRUE(ScratchFiles().empty()) << "a failed export leaves nothing at its target";
}

}  // namespace
}  // namespace zelta::e2e
