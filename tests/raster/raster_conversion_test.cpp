// RasterToBitmapShape over the stand-in host: the pixels of every colour kind, both
// compressions, the characters, depths and matrices it writes, where the host's pixels end
// up, and the failures that must leave the movie and the counters as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/error_codes.h"
#include "plugin/vector/movie_limits.h"
#include "tests/raster/raster_fixture.h"

namespace zelta::testing {
namespace {

// The fault test compares results against this code, so a host failure passed through unchanged
// can be told apart from the conversion's own errors such as kBitmapSizeError.
constexpr platform::HostError kInjected = platform::FourCharCode('I', 'N', 'J', '!');

// Builds the JSON for one raster by plain concatenation. Nothing is quoted or escaped, so rows and
// matrix must already be valid JSON arrays. The default matrix gives one point per pixel with the
// top left pixel corner at (10, 100); the negative fourth entry makes pixel rows run down the page
// while page y runs up.
std::string Inline(const std::string& name, const std::string& colors, int width, const std::string& rows,
                   const std::string& matrix = "[1, 0, 0, -1, 10, 100]") {
  return R"({"kind": "raster", "name": ")" + name + R"(", "matrix": )" + matrix +
         R"(, "pixels": {"colors": ")" + colors + R"(", "width": )" + std::to_string(width) +
         R"(, "rows": )" + rows + "}}";
}

// Joins count copies with the separator only between them: "ff", 3 and " " give "ff ff ff", and a
// count of 0 gives an empty string. Rows inside an array need ", " as separator, pixels inside a
// row a space or nothing.
std::string Repeated(const std::string& text, int count, const std::string& separator) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i == 0 ? "" : separator) + text;
  return out;
}

// Every kind the host keeps, lossless: grey and process pixels go through the host's colour
// conversion, RGB is copied. The grey kinds need the row bytes the host's 8-bit delivery takes
// (three a pixel), not the count from their own bit depth.
TEST_F(RasterConversionTest, EveryColourKindGivesItsPixels) {
  // The expected strings end in FF even where the source pixel is transparent: the second rgba
  // pixel has alpha 00 and still reads #00FF00FF, because the tag written has no alpha. Process
  // pixels are four ink bytes, so all zeros is white and a full last byte is black.
  const struct {
    const char* colors;
    int width;
    const char* rows;
    const char* pixels;
  } cases[] = {
      {"rgb", 3, R"(["ff0000 00ff00 102030"])", "#FF0000FF #00FF00FF #102030FF"},
      {"rgba", 2, R"(["ff000080 00ff0000"])", "#FF0000FF #00FF00FF"},
      {"grey", 4, R"(["00 ff 80 40"])", "#000000FF #FFFFFFFF #808080FF #404040FF"},
      {"greyAlpha", 1, R"(["4080"])", "#404040FF"},
      {"bitmap", 9, R"(["00 ff 00 ff 00 ff 00 ff ff"])",
       "#000000FF #FFFFFFFF #000000FF #FFFFFFFF #000000FF #FFFFFFFF #000000FF #FFFFFFFF #FFFFFFFF"},
      {"process", 4, R"(["00000000 ff000000 000000ff 00ff0000"])", "#FFFFFFFF #00FFFFFF #000000FF #FF00FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    Open(DocumentWith(Inline("r", c.colors, c.width, c.rows)));
    const Converted converted = Convert("r", LosslessSettings());
    // The assertions come before bitmaps[0] is indexed, so a failed conversion ends the test
    // instead of reading an empty vector.
    ASSERT_EQ(converted.result, platform::kNoError);
    ASSERT_EQ(converted.movie.bitmaps.size(), 1u);
    EXPECT_EQ(converted.movie.bitmaps[0].code, 20u) << "no palette, so never the alpha variant";
    EXPECT_EQ(PixelsOf(converted.movie), c.pixels);
  }
}

// Looks at the inflated bytes themselves, since the pixel strings of the previous test show FF for
// alpha whatever was stored. The source ff000080 is red, green, blue, alpha and must come out
// reordered as 80 FF 00 00.
TEST_F(RasterConversionTest, ThirtyTwoBitRgbKeepsItsAlphaInTheLosslessData) {
  Open(DocumentWith(Inline("r", "rgba", 2, R"(["ff000080 00ff0000"])")));
  const Converted converted = Convert("r", LosslessSettings());
  ASSERT_EQ(converted.movie.bitmaps.size(), 1u);
  // Alpha, red, green, blue per pixel as the tag stores them.
  EXPECT_EQ(converted.movie.bitmaps[0].inflated,
            (std::vector<std::uint8_t>{0x80, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00}));
}

TEST_F(RasterConversionTest, JpegBitmapsCarryTheConvertedPixels) {
  for (const char* colors : {"rgb", "rgba", "grey"}) {
    SCOPED_TRACE(colors);
    // The same colour is written in each kind's own layout: one byte for grey, three for rgb, and
    // four with full alpha for rgba.
    const std::string pixel = std::string(colors) == "grey" ? "c8" : std::string(colors) == "rgb" ? "c82878" : "c82878ff";
    // One flat colour over 8 by 8 pixels, the size of a JPEG block, leaves no detail for the lossy
    // compression to disturb, so a narrow tolerance of 3 per channel is enough below.
    const std::string row = "\"" + Repeated(pixel, 8, " ") + "\"";
    Open(DocumentWith(Inline("r", colors, 8, "[" + Repeated(row, 8, ", ") + "]")));
    const Converted converted = Convert("r", JpegSettings(100));
    ASSERT_EQ(converted.result, platform::kNoError);
    ASSERT_EQ(converted.movie.bitmaps.size(), 1u);
    const zmv::Bitmap& bitmap = converted.movie.bitmaps[0];
    EXPECT_EQ(bitmap.code, 21u);
    ASSERT_EQ(bitmap.pixels.size(), 8u * 8 * 4);
    // A grey pixel must spread its single value to red, green and blue, so all three expected
    // channels are 0xc8; the colour kinds keep c8, 28 and 78.
    const int expected[3] = {0xc8, std::string(colors) == "grey" ? 0xc8 : 0x28, std::string(colors) == "grey" ? 0xc8 : 0x78};
    // Steps over whole four-byte pixels and compares the first three bytes, leaving the fourth,
    // alpha, unchecked.
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4)
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(bitmap.pixels[i + static_cast<std::size_t>(k)], expected[k], 3) << i;
  }
}

TEST_F(RasterConversionTest, TheFirstRasterDefinesBitmapOneAndShapeTwoAtTheTopDepth) {
  Open(DocumentWith(Inline("r", "rgb", 2, R"(["ff0000 00ff00", "0000ff ffffff"])")));
  const Converted converted = Convert("r", LosslessSettings());
  ASSERT_EQ(converted.result, platform::kNoError);
  // The counters hold the last values used. Ids count up from 0, so the bitmap takes 1 and the
  // shape 2; depths count down from 16384, so the first placement gets 16383.
  EXPECT_EQ(converted.characterId, 2);
  EXPECT_EQ(converted.depth, 16383);
  const zmv::Movie& movie = converted.movie;
  ASSERT_EQ(movie.bitmaps.size(), 1u);
  ASSERT_EQ(movie.shapes.size(), 1u);
  ASSERT_EQ(movie.placements.size(), 1u);
  EXPECT_EQ(movie.bitmaps[0].id, 1u);
  EXPECT_EQ(movie.shapes[0].id, 2u);
  EXPECT_EQ(movie.shapeMarkers, 1u);
  const zmv::Placement& placement = movie.placements[0];
  EXPECT_EQ(placement.depth, 16383u);
  EXPECT_EQ(placement.characterId, 2u);
  EXPECT_EQ(placement.flags, 0x06u);
  // One point per pixel, unrotated: the identity, one byte.
  ASSERT_TRUE(placement.matrix.has_value());
  EXPECT_EQ(placement.matrix->size, 1u);
  EXPECT_FALSE(placement.matrix->hasScale);
  EXPECT_FALSE(placement.matrix->hasRotate);
  // The 5 is one byte of flags, two of depth and two of character id. A zero byte there is a
  // matrix with no scale, no rotation and no translation, so the position of the raster has to
  // come from the shape's own bounds and fill.
  EXPECT_EQ(converted.bytes[placement.offset + 2 + 5], 0x00) << "the matrix record after flags, depth and id";

  // The rectangle at the raster's bounds (10, 100) to (12, 98), twips from the frame's origin.
  const zmv::ShapeDefinition& shape = movie.shapes[0];
  // Twenty twips to the point: x runs from 10 * 20 = 200 to 12 * 20 = 240. Movie y grows downward
  // from an origin at 4000 twips, so the top edge 100 becomes 4000 - 2000 = 2000 and the bottom
  // edge 98 becomes 4000 - 1960 = 2040.
  EXPECT_EQ(shape.bounds.xmin, 200);
  EXPECT_EQ(shape.bounds.xmax, 240);
  EXPECT_EQ(shape.bounds.ymin, 2000);
  EXPECT_EQ(shape.bounds.ymax, 2040);
  // The order matters to other tests as well: the bitmap fill is the second entry, and the matrix
  // test further down reads fills[1] to find it.
  ASSERT_EQ(shape.fills.size(), 2u);
  EXPECT_EQ(shape.fills[0].kindByte, 0x00);
  EXPECT_EQ(shape.fills[0].colour.red, 255);
  EXPECT_EQ(shape.fills[1].kindByte, 0x41);
  // The fill refers to the bitmap by character id, so this must match the id of the bitmap defined
  // for the same raster.
  EXPECT_EQ(shape.fills[1].bitmapId, 1u);
  // Matrix scales are 16.16 fixed point, so a factor of 20 is stored as 20 * 65536, while tx and
  // ty are whole twips.
  EXPECT_EQ(shape.fills[1].matrix.a, 20 * 65536) << "20 twips per pixel";
  EXPECT_EQ(shape.fills[1].matrix.d, 20 * 65536);
  EXPECT_EQ(shape.fills[1].matrix.tx, 200);
  EXPECT_EQ(shape.fills[1].matrix.ty, 2000);
  ASSERT_EQ(shape.lines.size(), 1u);
  EXPECT_EQ(shape.lines[0].width, 1u);
  EXPECT_EQ(shape.edges.size(), 4u);
  EXPECT_TRUE(shape.complete);
}

TEST_F(RasterConversionTest, AClipDepthMakesTheRasterAClippingLayer) {
  Open(DocumentWith(Inline("r", "grey", 1, R"(["80"])")));
  ConversionRun run;
  // These are the counters as earlier art would have left them: 7 is already used, so the bitmap
  // becomes 8 and the shape 9, and the raster goes one below 16000. The clip depth is passed on as
  // given.
  run.characterId = 7;
  run.depth = 16000;
  run.clipDepth = 16002;
  const Converted converted = Convert("r", LosslessSettings(), run);
  ASSERT_EQ(converted.result, platform::kNoError);
  ASSERT_EQ(converted.movie.placements.size(), 1u);
  const zmv::Placement& placement = converted.movie.placements[0];
  // Differs from the 0x06 of an ordinary placement only by the bit 0x40, which goes with the clip
  // depth field.
  EXPECT_EQ(placement.flags, 0x46u);
  EXPECT_EQ(placement.clipDepth, 16002u);
  EXPECT_EQ(placement.depth, 15999u);
  EXPECT_EQ(converted.movie.bitmaps[0].id, 8u);
  EXPECT_EQ(converted.movie.shapes[0].id, 9u);
}

// A record whose right is not beyond its left (or bottom beyond top) is taken as 1 pixel
// wide (high); the pixels it does not have are those of the cleared row buffer, zero bytes.
TEST_F(RasterConversionTest, EmptyRecordsAreTakenAsOnePixelWideOrHigh) {
  // The same cleared buffer gives different colours by kind: black for rgb, white for grey. This
  // is not the grey value 00 delivered from a document row, which the first test expects as black.
  // Only the missing side is raised to 1, so a width of 0 with two rows gives 1 by 2.
  const struct {
    const char* name;
    std::string raster;
    std::uint32_t width, height;
    const char* pixels;
  } cases[] = {
      {"no pixels", R"({"kind": "raster", "name": "r"})", 1, 1, "#000000FF"},
      {"no width", Inline("r", "grey", 0, R"(["", ""])"), 1, 2, "#FFFFFFFF #FFFFFFFF"},
      {"no height", Inline("r", "rgb", 3, "[]"), 3, 1, "#000000FF #000000FF #000000FF"},
      {"one pixel", Inline("r", "rgb", 1, R"(["123456"])"), 1, 1, "#123456FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocumentWith(c.raster));
    const Converted converted = Convert("r", LosslessSettings());
    ASSERT_EQ(converted.result, platform::kNoError);
    ASSERT_EQ(converted.movie.bitmaps.size(), 1u);
    EXPECT_EQ(converted.movie.bitmaps[0].width, c.width);
    EXPECT_EQ(converted.movie.bitmaps[0].height, c.height);
    EXPECT_EQ(PixelsOf(converted.movie), c.pixels);
    EXPECT_EQ(converted.movie.placements.size(), 1u);
  }
}

// Where the movie puts a bitmap pixel position (x, y): the fill matrix, then the placement.
struct MoviePoint {
  double x;
  double y;
};

MoviePoint Apply(const zmv::Matrix& m, MoviePoint p) {
  return {(m.a * p.x + m.c * p.y) / 65536.0 + m.tx, (m.b * p.x + m.d * p.y) / 65536.0 + m.ty};
}

// The movie must put every corner of the pixel rectangle where the host's matrix puts it.
TEST_F(RasterConversionTest, PixelsLandWhereTheHostsMatrixPutsThem) {
  const double s = std::sqrt(0.5);
  // In m the first pair is the page step for one pixel to the right, the second pair the step for
  // one pixel row down, and the last pair the page position of pixel corner (0, 0). The signs of
  // the pairs decide whether the raster is turned or mirrored.
  const struct {
    const char* name;
    double m[6];
    std::int32_t originX, originY;
  } cases[] = {
      {"upright, scaled unevenly", {2, 0, 0, -3, 10, 100}, 0, 4000},
      {"turned over top to bottom", {2, 0, 0, 3, 10, 100}, 0, 4000},
      {"mirrored left to right", {-2, 0, 0, -3, 110, 100}, 0, 4000},
      {"a quarter turn", {0, 2, 2, 0, 50, 50}, 0, 4000},
      {"turned by 45 degrees", {2 * s, 2 * s, 2 * s, -2 * s, 60, 80}, 0, 4000},
      {"turned by 150 degrees", {-1.7320508, 1, 1, 1.7320508, 120, 90}, 0, 4000},
      {"turned and mirrored", {2 * s, 2 * s, -2 * s, 2 * s, 60, 80}, 0, 4000},
      {"turned, the movie's origin elsewhere", {2 * s, -2 * s, -2 * s, -2 * s, 60, 80}, 1040, 2920},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nine significant digits keep the irrational factors well within the tolerance used below.
    // Six such numbers of at most 16 characters plus punctuation stay under the 200 characters of
    // the buffer.
    char matrix[200];
    std::snprintf(matrix, sizeof matrix, "[%.9g, %.9g, %.9g, %.9g, %.9g, %.9g]", c.m[0], c.m[1], c.m[2], c.m[3],
                  c.m[4], c.m[5]);
    // The pixels are all black because only geometry is checked. Four by two is deliberately not
    // square: exchanged axes would put the corners in the wrong places.
    Open(DocumentWith(Inline("r", "rgb", 4, R"(["000000 000000 000000 000000", "000000 000000 000000 000000"])",
                             matrix)));
    ConversionRun run;
    run.originX = c.originX;
    run.originY = c.originY;
    const Converted converted = Convert("r", LosslessSettings(), run);
    ASSERT_EQ(converted.result, platform::kNoError);
    ASSERT_EQ(converted.movie.shapes.size(), 1u);
    const zmv::Matrix& fill = converted.movie.shapes[0].fills[1].matrix;
    const zmv::Matrix& placement = *converted.movie.placements[0].matrix;
    for (const MoviePoint corner : {MoviePoint{0, 0}, MoviePoint{4, 0}, MoviePoint{0, 2}, MoviePoint{4, 2}}) {
      // The fill matrix must be applied first, as it takes pixels into the shape's space, and the
      // placement then takes the shape into the movie. How a rotation is split between the two is
      // left open; only the product is tested.
      const MoviePoint actual = Apply(placement, Apply(fill, corner));
      // For the upright case and corner (4, 2) the page position is 2 * 4 + 10 = 18 and -3 * 2 +
      // 100 = 94, so the movie must give x = 20 * 18 = 360 and y = 4000 - 20 * 94 = 2120.
      const double pageX = c.m[0] * corner.x + c.m[2] * corner.y + c.m[4];
      const double pageY = c.m[1] * corner.x + c.m[3] * corner.y + c.m[5];
      // The allowance is in twips, so 3 is 0.15 of a point and covers rounding to whole twips and
      // fixed point factors.
      EXPECT_NEAR(actual.x, 20 * pageX - c.originX, 3) << "corner " << corner.x << ", " << corner.y;
      EXPECT_NEAR(actual.y, c.originY - 20 * pageY, 3) << "corner " << corner.x << ", " << corner.y;
    }
  }
}

// A host failure anywhere before the bitmap is written leaves the movie and the counters as
// they were, and the conversion answers the host's code. Only the progress reports and the
// colour conversions are ignored by design; a refused free comes after the writing.
TEST_F(RasterConversionTest, EveryFailingHostCallWritesNothingAndAnswersItsCode) {
  Open(DocumentWith(Inline("r", "grey", 2, R"(["00 ff", "80 40"])", "[14, 14, 14, -14, 60, 80]")));
  // The run without faults supplies both the number of host calls to go through and the bytes a
  // complete conversion must give.
  const Converted clean = Convert("r", LosslessSettings());
  ASSERT_EQ(clean.result, platform::kNoError);
  const std::vector<std::uint8_t> empty = EmptyMovie();
  std::size_t refusedFrees = 0;
  // Call numbers start at 1. Each pass fails exactly one call of the successful sequence, so a
  // host call added to the conversion is tested without a change here, but one whose failure is
  // meant to be ignored has to join the list below.
  for (std::uint64_t k = 1; k <= clean.hostCalls; ++k) {
    ConversionRun run;
    run.faultAt = k;
    run.faultCode = kInjected;
    const Converted failed = Convert("r", LosslessSettings(), run);
    SCOPED_TRACE(failed.faultedOperation);
    const std::string& operation = failed.faultedOperation;
    if (operation == "AI User Suite/SetProgressText" || operation == "AI User Suite/UpdateProgress" ||
        operation == "AI Color Conversion Suite/ConvertSampleColor") {
      EXPECT_EQ(failed.result, platform::kNoError);
      continue;
    }
    EXPECT_EQ(failed.result, kInjected);
    if (operation == "SP Blocks Suite/FreeBlock") {
      EXPECT_EQ(failed.bytes, clean.bytes) << "the free comes after the writing";
      // A refused free leaves its block alive, and nothing releases it between passes, so the live
      // count grows by one each time this branch is reached.
      EXPECT_EQ(Session().Blocks().LiveBlockCount(), ++refusedFrees);
      continue;
    }
    EXPECT_EQ(failed.bytes, empty);
    EXPECT_EQ(failed.characterId, 0) << "no character id is used";
    EXPECT_EQ(failed.depth, 16384) << "no depth is used";
    // Any other failure must release the buffers taken so far, leaving only the blocks whose frees
    // were refused in earlier passes.
    EXPECT_EQ(Session().Blocks().LiveBlockCount(), refusedFrees);
  }
  EXPECT_EQ(refusedFrees, 2u) << "the pixel buffer and the row buffer";
  // Drops the two blocks left alive on purpose, which would otherwise still be counted in the
  // session.
  Session().Blocks().Reset();
}

// The host's block limit refuses the row buffer, then the pixel buffer: out of memory,
// nothing written, nothing kept.
TEST_F(RasterConversionTest, MemoryTheHostRefusesEndsTheRasterWithOutOfMemory) {
  Open(DocumentWith(Inline("r", "rgb", 3, R"(["ff0000 00ff00 0000ff", "ff0000 00ff00 0000ff"])")));
  const std::vector<std::uint8_t> empty = EmptyMovie();
  // The row buffer is four bytes for each of 3 pixels plus 128, or 140; the pixel buffer is 3 * 2
  // * 4 = 24. A limit of 139 refuses the first allocation, and 163 admits it but refuses the
  // second. In that second case the row buffer must be freed again for the live count to be 0.
  const std::uint64_t rowBuffer = 3 * 4 + 128;
  for (const std::uint64_t limit : {rowBuffer - 1, rowBuffer + 3 * 2 * 4 - 1}) {
    SCOPED_TRACE(limit);
    Session().Blocks().SetByteLimit(limit);
    const Converted converted = Convert("r", LosslessSettings());
    EXPECT_EQ(converted.result, platform::kOutOfMemoryError);
    EXPECT_EQ(converted.bytes, empty);
    EXPECT_EQ(converted.characterId, 0);
    EXPECT_EQ(converted.depth, 16384);
    EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u);
  }
  // 164 bytes hold both buffers at once, which shows that the two limits above failed by a single
  // byte and that no further block is needed.
  Session().Blocks().SetByteLimit(rowBuffer + 3 * 2 * 4);
  EXPECT_EQ(Convert("r", LosslessSettings()).result, platform::kNoError) << "exactly enough";
}

// A bitmap tag holds 16-bit sides: 65535 pixels is the most.
TEST_F(RasterConversionTest, RastersBeyondTheBitmapTagsSizesAreRefused) {
  // Each bitmap pixel is written as one two-digit byte, so 65536 repeats make a row one pixel too
  // wide. The tall case has as many rows of one pixel each, and the widest sits exactly on the
  // limit.
  const std::string wideRow = "[\"" + Repeated("00", 65536, "") + "\"]";
  const std::string tallRows = "[" + Repeated("\"ff\"", 65536, ", ") + "]";
  const std::string widest = "[\"" + Repeated("ff", 65535, "") + "\"]";
  const std::vector<std::uint8_t> empty = EmptyMovie();
  // The accepted case is scaled to 0.001 of a point per pixel, about 65.5 points across, so its
  // page size stays small and the pixel count is what is tested.
  for (const auto& [raster, expected] :
       {std::pair{Inline("r", "bitmap", 65536, wideRow), kBitmapSizeError},
        std::pair{Inline("r", "bitmap", 1, tallRows, "[0.01, 0, 0, -0.001, 10, 100]"), kBitmapSizeError},
        std::pair{Inline("r", "bitmap", 65535, widest, "[0.001, 0, 0, -1, 10, 100]"), platform::kNoError}}) {
    Open(DocumentWith(raster));
    const Converted converted = Convert("r", LosslessSettings());
    EXPECT_EQ(converted.result, expected);
    if (expected != platform::kNoError) {
      EXPECT_EQ(converted.bytes, empty);
    } else {
      ASSERT_EQ(converted.movie.bitmaps.size(), 1u);
      EXPECT_EQ(converted.movie.bitmaps[0].width, 65535u);
    }
  }
}

TEST_F(RasterConversionTest, AFullMovieTakesNoRaster) {
  Open(DocumentWith(Inline("r", "grey", 1, R"(["80"])")));
  const std::vector<std::uint8_t> empty = EmptyMovie();
  // A raster needs two ids, so one left below the maximum is not enough. At kLowestDepth there is
  // no depth left to step down to. Both must be found out before anything is written, as the bytes
  // and both counters have to stay unchanged.
  for (const auto& [characterId, depth] : {std::pair{kMaxCharacterId - 1, 100}, std::pair{10, kLowestDepth}}) {
    ConversionRun run;
    run.characterId = characterId;
    run.depth = depth;
    const Converted converted = Convert("r", LosslessSettings(), run);
    EXPECT_EQ(converted.result, kMovieFullError);
    EXPECT_EQ(converted.bytes, empty);
    EXPECT_EQ(converted.characterId, characterId);
    EXPECT_EQ(converted.depth, depth);
  }
}

TEST_F(RasterConversionTest, WithoutTheHostsColourConversionThePlainFormulasServe) {
  // The suite has to be replaced before the conversions run. The expected colours equal those the
  // first test gets through the host for the same pixels, so full first ink gives cyan and full
  // last ink black either way.
  Session().ServeNullSuite("AI Color Conversion Suite");
  Open(DocumentWith(Inline("r", "process", 2, R"(["ff000000 000000ff"])")));
  EXPECT_EQ(PixelsOf(Convert("r", LosslessSettings()).movie), "#00FFFFFF #000000FF");
  Open(DocumentWith(Inline("r", "grey", 2, R"(["00 80"])")));
  EXPECT_EQ(PixelsOf(Convert("r", LosslessSettings()).movie), "#000000FF #808080FF");
}

// Each row counts as 50000 units, so three rows give a maximum of 150000. The current value is the
// index of the row times that unit, which is why the last report stands at 100000 and not at the
// maximum.
TEST_F(RasterConversionTest, ProgressCountsTheRows) {
  Open(DocumentWith(Inline("r", "grey", 1, R"(["00", "00", "00"])")));
  ASSERT_EQ(Convert("r", LosslessSettings()).result, platform::kNoError);
  const host::UserInteraction& user = Session().User();
  EXPECT_EQ(user.ProgressText(), "Processing raster object...");
  // The last row, 2 of 3, past half way.
  EXPECT_EQ(user.ProgressCurrent(), 2 * 50000);
  EXPECT_EQ(user.ProgressMaximum(), 3 * 50000);
}

}  // namespace
}  // namespace zelta::testing
