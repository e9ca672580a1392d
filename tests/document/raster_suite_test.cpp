// The raster suite through the C table the plug-in gets: the record, the matrix relative to
// the ruler origin, the bounding box, and pixel slices into a caller's tile, refused with
// nothing written when they do not fit.
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <vector>

#include "host/core/suite_tables.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"

namespace zelta::host {
namespace {

using platform::kBadParameterError;
using platform::kNoError;

// The rgb matrix takes pixel (x, y) to (100 + 10x, 250 - 10y), so its 3 x 2 pixels span (100, 230)
// to (130, 250) in the document. The origin (100, 50) is nonzero so that a missing shift shows in
// the results. The bitmap is 9 pixels wide to need a second byte when packed.
constexpr const char* kDocument = R"({"version": 1, "origin": [100, 50], "layers": [{"art": [
  {"kind": "raster", "name": "rgb", "matrix": [10, 0, 0, -10, 100, 250],
   "pixels": {"colors": "rgb", "width": 3, "rows": ["010203 040506 070809", "0a0b0c 0d0e0f 101112"]}},
  {"kind": "raster", "name": "grey", "pixels": {"colors": "grey", "width": 2, "rows": ["00ff"]}},
  {"kind": "raster", "name": "grey alpha", "pixels": {"colors": "greyAlpha", "width": 1, "rows": ["4080"]}},
  {"kind": "raster", "name": "bitmap", "pixels": {"colors": "bitmap", "width": 9, "rows": ["00 ff 00 ff 00 ff 00 ff 00"]}},
  {"kind": "raster", "name": "rgba", "pixels": {"colors": "rgba", "width": 1, "rows": ["01020304"]}},
  {"kind": "raster", "name": "process", "pixels": {"colors": "process", "width": 1, "rows": ["0a141e28"]}},
  {"kind": "raster", "name": "empty"},
  {"kind": "path", "name": "path"}
]}]})";

class RasterSuiteTest : public OpenDocumentTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the document is opened through it.
    OpenDocumentTest::SetUp();
    Open(kDocument);
  }
  // Static, so the refusal test's lambda can call it without capturing the fixture.
  static const platform::RasterSuite& Rasters() { return RasterSuiteTable(); }
};

// A tile of `bytes` bytes over one row of `width` pixels from column 0, with the plug-in's
// channel order, and the slice that asks for row y, channels 0..back-1.
struct RowRequest {
  std::vector<std::uint8_t> memory;
  platform::RasterSlice art{};
  platform::RasterTile tile{};
  platform::RasterSlice work{};

  // Eight bytes beyond the tile are allocated and everything is filled with 0xEE, so both an
  // overrun and a byte that should have been left alone can be seen. The tile points into this
  // object's own memory; a copy of the object would still point at the original's.
  RowRequest(std::int32_t y, std::int32_t width, std::int32_t colBytes, std::int32_t back, std::size_t bytes)
      : memory(bytes + 8, 0xEE) {
    art.bounds = {0, y, width, y + 1};
    art.front = 0;
    art.back = back;
    tile.data = memory.data();
    tile.bounds = art.bounds;
    tile.rowBytes = static_cast<std::int32_t>(bytes);
    tile.colBytes = colBytes;
    // Entry i is the byte offset of channel i within its pixel; this identity order puts the
    // channels one after another.
    for (std::int16_t i = 0; i < 16; ++i) tile.channelInterleave[i] = i;
    work = art;
    // Stays at 3 even when four channels are asked for. The rgba and process cases still receive 4
    // bytes, so the number delivered follows the art slice.
    work.back = 3;
  }
  std::vector<std::uint8_t> Delivered(std::size_t count) const {
    return std::vector<std::uint8_t>(memory.begin(), memory.begin() + static_cast<std::ptrdiff_t>(count));
  }
};

TEST_F(RasterSuiteTest, RecordsDescribeThePixelsAsTheHostHoldsThem) {
  // byteWidth is the length of one row: 3 rgb pixels take 9 bytes, and 9 bitmap pixels at one bit
  // each round up to 2. A raster without an image is described as rgb with empty bounds.
  const struct {
    const char* name;
    std::int32_t width, height, byteWidth;
    std::int16_t colorSpace, bits;
  } cases[] = {
      {"rgb", 3, 2, 9, platform::kRasterRgb, 24},      {"grey", 2, 1, 2, platform::kRasterGrey, 8},
      {"grey alpha", 1, 1, 2, platform::kRasterGrey, 16}, {"bitmap", 9, 1, 2, platform::kRasterGrey, 1},
      {"rgba", 1, 1, 4, platform::kRasterRgb, 32},     {"process", 1, 1, 4, platform::kRasterCmyk, 32},
      {"empty", 0, 0, 0, platform::kRasterRgb, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RasterRecord record{};
    ASSERT_EQ(Rasters().GetRasterInfo(Named(c.name), &record), kNoError);
    EXPECT_EQ(record.bounds.left, 0);
    EXPECT_EQ(record.bounds.top, 0);
    EXPECT_EQ(record.bounds.right, c.width);
    EXPECT_EQ(record.bounds.bottom, c.height);
    EXPECT_EQ(record.byteWidth, c.byteWidth);
    EXPECT_EQ(record.colorSpace, c.colorSpace);
    EXPECT_EQ(record.bitsPerPixel, c.bits);
    // The same record may be written back; another description is refused.
    EXPECT_EQ(Rasters().SetRasterInfo(Named(c.name), &record), kNoError);
    record.bounds.right += 1;
    EXPECT_EQ(Rasters().SetRasterInfo(Named(c.name), &record), kBadParameterError);
  }
  platform::RasterRecord record{};
  EXPECT_EQ(Rasters().GetRasterInfo(Named("path"), &record), kBadParameterError);
  EXPECT_EQ(Rasters().GetRasterInfo(nullptr, &record), kBadParameterError);
  EXPECT_EQ(Rasters().GetRasterInfo(Named("rgb"), nullptr), kBadParameterError);
}

TEST_F(RasterSuiteTest, TheMatrixAndTheBoxAreRelativeToTheRulerOrigin) {
  platform::HostMatrix matrix{};
  ASSERT_EQ(Rasters().GetRasterMatrix(Named("rgb"), &matrix), kNoError);
  EXPECT_EQ(matrix.a, 10.0f);
  EXPECT_EQ(matrix.d, -10.0f);
  // The origin is subtracted on the way out: 100 - 100 = 0 and 250 - 50 = 200.
  EXPECT_EQ(matrix.tx, 0.0f);
  EXPECT_EQ(matrix.ty, 200.0f);
  platform::HostRect box{};
  ASSERT_EQ(Rasters().GetRasterBoundingBox(Named("rgb"), &box), kNoError);
  EXPECT_EQ(box.left, 0.0f);
  // y grows upwards, so top is the larger value; two rows of 10 points below 200 put the bottom at
  // 180.
  EXPECT_EQ(box.top, 200.0f);
  EXPECT_EQ(box.right, 30.0f);
  EXPECT_EQ(box.bottom, 180.0f);

  // Written back as read, nothing moves; a quarter turn moves the art's bounds with it.
  ASSERT_EQ(Rasters().SetRasterMatrix(Named("rgb"), &matrix), kNoError);
  EXPECT_EQ(Named("rgb")->raster.matrix.tx, 100.0f);
  // Swaps the axes: the 2 rows now run along x and the 3 columns along y, giving the bounds 20
  // wide and 30 high checked below. Its zero translation means the ruler origin, stored as (100,
  // 50).
  const platform::HostMatrix turned{0, 10, 10, 0, 0, 0};
  ASSERT_EQ(Rasters().SetRasterMatrix(Named("rgb"), &turned), kNoError);
  EXPECT_EQ(Named("rgb")->raster.matrix.tx, 100.0f);
  EXPECT_EQ(Named("rgb")->raster.matrix.ty, 50.0f);
  platform::HostRect bounds{};
  ASSERT_EQ(ArtSuiteTable().GetArtBounds(Named("rgb"), &bounds), kNoError);
  EXPECT_EQ(bounds.left, 0.0f);
  EXPECT_EQ(bounds.top, 30.0f);
  EXPECT_EQ(bounds.right, 20.0f);
  EXPECT_EQ(bounds.bottom, 0.0f);
  EXPECT_TRUE(Doc().Modified());

  // The first two exceed the limits for scale and translation, the third is not a number. In the
  // last each value is within its limit, but 3 columns of 1000 points starting at 799000 reach
  // 802000, beyond 800000.
  for (const platform::HostMatrix& refused :
       {platform::HostMatrix{2000, 0, 0, 1, 0, 0}, platform::HostMatrix{1, 0, 0, 1, 1e7f, 0},
        platform::HostMatrix{1, 0, 0, 1, std::numeric_limits<float>::quiet_NaN(), 0},
        platform::HostMatrix{1000, 0, 0, 1000, 799000, 0}}) {
    EXPECT_EQ(Rasters().SetRasterMatrix(Named("rgb"), &refused), kBadParameterError);
  }
  // The quarter turn left a at 0 and all the refused matrices have another a, so a stored one
  // would show.
  EXPECT_EQ(Named("rgb")->raster.matrix.a, 0.0f) << "a refused matrix changes nothing";
}

TEST_F(RasterSuiteTest, SlicesDeliverInterleavedEightBitChannels) {
  // Grey is inverted as 255 minus the sample: 0x40 becomes 0xbf. Alpha is passed on as it is, so
  // 0x80 stays. Where three channels are asked of a raster with one or two, the rest of each pixel
  // keeps its 0xEE filling.
  const struct {
    const char* name;
    std::int32_t width, colBytes, back;
    std::vector<std::uint8_t> expected;  // the bytes of the row the tile receives
  } cases[] = {
      // Row 1 of the RGB raster.
      {"rgb", 3, 3, 3, {0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12}},
      // Grey turned over into the host's grey (255 black); channels it lacks stay untouched.
      {"grey", 2, 3, 3, {0xff, 0xEE, 0xEE, 0x00, 0xEE, 0xEE}},
      {"grey alpha", 1, 3, 3, {0xbf, 0x80, 0xEE}},
      {"bitmap", 2, 3, 3, {0xff, 0xEE, 0xEE, 0x00, 0xEE, 0xEE}},
      {"rgba", 1, 4, 4, {1, 2, 3, 4}},
      {"process", 1, 4, 4, {0x0a, 0x14, 0x1e, 0x28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading the second row of the rgb raster shows that the source row is taken into account.
    const std::int32_t row = std::string(c.name) == "rgb" ? 1 : 0;
    RowRequest request(row, c.width, c.colBytes, c.back, static_cast<std::size_t>(c.width * c.colBytes));
    ASSERT_EQ(Rasters().GetRasterTile(Named(c.name), &request.art, &request.tile, &request.work), kNoError);
    EXPECT_EQ(request.Delivered(c.expected.size()), c.expected);
    EXPECT_EQ(request.memory[c.expected.size()], 0xEE) << "nothing past the row";
  }
}

TEST_F(RasterSuiteTest, ABoxAnywhereInTheRasterLandsAnywhereInTheTile) {
  // Columns 1..2 of both rows into a 4 x 3 tile at (10, 20), landing at (11, 21), channels
  // in the order blue, green, red of 4-byte pixels.
  std::vector<std::uint8_t> memory(16 * 3, 0);
  // Right and bottom are exclusive, as is the last channel number: columns 1 and 2, rows 0 and 1,
  // channels 0 to 2.
  platform::RasterSlice art{0, {1, 0, 3, 2}, 0, 3};
  platform::RasterTile tile{};
  tile.data = memory.data();
  tile.bounds = {10, 20, 14, 23};
  tile.rowBytes = 16;
  tile.colBytes = 4;
  tile.channelInterleave[0] = 2;
  tile.channelInterleave[1] = 1;
  tile.channelInterleave[2] = 0;
  platform::RasterSlice work{0, {11, 21, 13, 23}, 0, 3};
  ASSERT_EQ(Rasters().GetRasterTile(Named("rgb"), &art, &tile, &work), kNoError);
  std::vector<std::uint8_t> expected(48, 0);
  const std::array<std::array<std::uint8_t, 3>, 4> pixels{{{4, 5, 6}, {7, 8, 9}, {13, 14, 15}, {16, 17, 18}}};
  for (int i = 0; i < 4; ++i) {
    // The box starts one row and one column into the tile, so pixel 0 goes to 16 + 4 = 20 and
    // pixel 3 to 2 x 16 + 2 x 4 = 40.
    const std::size_t at = static_cast<std::size_t>((1 + i / 2) * 16 + (1 + i % 2) * 4);
    expected[at] = pixels[static_cast<std::size_t>(i)][2];
    expected[at + 1] = pixels[static_cast<std::size_t>(i)][1];
    expected[at + 2] = pixels[static_cast<std::size_t>(i)][0];
  }
  // Comparing the whole tile also proves that the fourth byte of each pixel and the pixels around
  // the box stay 0.
  EXPECT_EQ(memory, expected);
}

TEST_F(RasterSuiteTest, RequestsThatDoNotFitAreRefusedAndWriteNothing) {
  // Starts from a request that fits, row 0 of the rgb raster in 9 bytes, and spoils it with the
  // given change. The untouched memory is those 9 bytes plus the 8 guard bytes.
  const auto refused = [](const char* what, auto change, const char* raster = "rgb") {
    SCOPED_TRACE(what);
    RowRequest request(0, 3, 3, 3, 9);
    change(request);
    EXPECT_EQ(Rasters().GetRasterTile(Named(raster), &request.art, &request.tile, &request.work), kBadParameterError);
    EXPECT_EQ(request.memory, std::vector<std::uint8_t>(17, 0xEE));
  };
  // All three boxes move together, so they still agree and the raster's height of 2 is what
  // refuses them.
  refused("row below the raster", [](RowRequest& r) { r.art.bounds = r.work.bounds = r.tile.bounds = {0, 2, 3, 3}; });
  refused("column right of it", [](RowRequest& r) { r.art.bounds.right = 4; });
  refused("negative column", [](RowRequest& r) { r.art.bounds.left = -1; });
  refused("upside-down box", [](RowRequest& r) { r.art.bounds.bottom = -1; });
  refused("no channel of the image", [](RowRequest& r) { r.art.front = 3; r.art.back = 4; }, "rgb");
  refused("no channel at all", [](RowRequest& r) { r.art.back = 0; });
  refused("work box of another size", [](RowRequest& r) { r.work.bounds.right = 2; });
  // Still 3 x 1 like the art box, but its right edge of 4 passes the tile's 3.
  refused("work box outside the tile", [](RowRequest& r) { r.work.bounds = {1, 0, 4, 1}; });
  // The plug-in's old count for 8-bit grey: one byte a pixel where three are delivered.
  refused("rows too short for their pixels", [](RowRequest& r) { r.tile.rowBytes = 8; });
  // The row length shrinks along with the pixel, 3 x 2 = 6, so the row is long enough and the
  // pixel size is at fault.
  refused("pixel too small for its channels", [](RowRequest& r) { r.tile.colBytes = 2; r.tile.rowBytes = 6; });
  refused("channel placed outside its pixel", [](RowRequest& r) { r.tile.channelInterleave[2] = 3; });
  refused("planes", [](RowRequest& r) { r.tile.planeBytes = 9; });
  refused("no memory", [](RowRequest& r) { r.tile.data = nullptr; });

  // An empty box delivers nothing and is no error.
  RowRequest empty(0, 0, 3, 3, 0);
  // The guard bytes keep the data pointer valid even for a tile of no bytes.
  empty.art.bounds = empty.work.bounds = empty.tile.bounds = {0, 0, 0, 0};
  EXPECT_EQ(Rasters().GetRasterTile(Named("empty"), &empty.art, &empty.tile, &empty.work), kNoError);
  RowRequest noRows(0, 1, 3, 3, 3);
  noRows.art.bounds.bottom = noRows.work.bounds.bottom = 0;
  EXPECT_EQ(Rasters().GetRasterTile(Named("rgb"), &noRows.art, &noRows.tile, &noRows.work), kNoError);
  EXPECT_EQ(noRows.memory[0], 0xEE);
}

TEST_F(RasterSuiteTest, RotatedBoundsTurnThePixelRectangle) {
  // With the origin at zero the results can be compared with document coordinates directly.
  Doc().SetOrigin({0, 0});
  platform::HostRect bounds{};
  // The RGB raster spans (100, 230) to (130, 250); a quarter turn puts it at x -250..-230.
  ASSERT_EQ(ArtSuiteTable().GetArtRotatedBounds(Named("rgb"), static_cast<float>(std::numbers::pi / 2), 0, &bounds),
            kNoError);
  // The turn takes (x, y) to (-y, x), so y 230 to 250 becomes x -250 to -230 and x 100 to 130
  // becomes y. A float cannot hold pi / 2 exactly, hence the tolerance.
  EXPECT_NEAR(bounds.left, -250, 1e-3);
  EXPECT_NEAR(bounds.right, -230, 1e-3);
  EXPECT_NEAR(bounds.bottom, 100, 1e-3);
  EXPECT_NEAR(bounds.top, 130, 1e-3);
}

}  // namespace
}  // namespace zelta::host
