// Lossless and JPEG bitmap tags: sizes, palettes, pixels, and the ways they break.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/zmv_dump/movie_bytes.h"
#include "tools/zmv-dump/bitmap_decoder.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-dump/pixel_checksum.h"

namespace zelta::zmv {
namespace {

using namespace testing;

// Without this option the parser still computes the checksum but leaves the pixels empty, so tests
// that compare pixels need it. ParseBitmapTag uses it unless given other options.
ParseOptions KeepPixels() {
  ParseOptions options;
  options.keepPixels = true;
  return options;
}

// A movie holding just one bitmap tag.
ParseResult ParseBitmapTag(const Bytes& tag, const ParseOptions& options = KeepPixels()) {
  return ParseMovie(MovieOf({tag}), options);
}

// The reference points into result, so callers must keep the ParseResult in a variable for as long
// as they use the bitmap. With no bitmap at all, at(0) throws after the count has been reported.
// Refused bitmaps are listed too, with decoded false.
const Bitmap& OnlyBitmap(const ParseResult& result) {
  EXPECT_EQ(result.movie.bitmaps.size(), 1u);
  return result.movie.bitmaps.at(0);
}

TEST(PixelChecksum, IsFnv1a32) {
  // Empty input returns the hash's starting value unchanged. The longer strings also pin down the
  // order of the steps, as FNV-1a mixes in each byte before it multiplies.
  EXPECT_EQ(PixelChecksum({}), 0x811C9DC5u);
  const Bytes a = {'a'};
  EXPECT_EQ(PixelChecksum(a), 0xE40C292Cu);
  const Bytes foobar = {'f', 'o', 'o', 'b', 'a', 'r'};
  EXPECT_EQ(PixelChecksum(foobar), 0xBF9CF968u);
}

TEST(LosslessBitmap, RowBytesFollowThePixelFormats) {
  struct Case {
    std::uint8_t format;
    std::uint32_t width;
    std::uint32_t rowBytes;
  };
  // Rows are rounded up to whole bytes and then to a multiple of 4. Formats 0 to 5 use 1, 2, 4, 8,
  // 16 and 32 bits per pixel, so 33 pixels of format 0 need 5 bytes and occupy 8. Each of formats
  // 0 to 4 is tested at the last width that fits and at the next one. An unknown format and a zero
  // width both give 0.
  const Case cases[] = {{0, 32, 4}, {0, 33, 8}, {1, 16, 4}, {1, 17, 8}, {2, 8, 4},
                        {2, 9, 8},  {3, 4, 4},  {3, 5, 8},  {4, 2, 4},  {4, 3, 8},
                        {5, 3, 12}, {6, 3, 0},  {3, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LosslessRowBytes(c.format, c.width), c.rowBytes)
        << "format " << int{c.format} << " width " << c.width;
  }
}

TEST(LosslessBitmap, Argb32IsStoredAlphaRedGreenBlue) {
  const Bytes inflated = FromHex("FF 10 20 30 80 40 50 60");
  // Output pixels are red, green, blue, alpha, so the stored first byte moves to the end. Colour
  // bytes are not scaled by alpha: 40 50 60 stays the same beside alpha 80.
  const Bytes expectedOpaque = FromHex("10 20 30 FF 40 50 60 FF");
  const Bytes expectedWithAlpha = FromHex("10 20 30 FF 40 50 60 80");

  const ParseResult opaque = ParseBitmapTag(LongTag(20, LosslessContent(1, 5, 2, 1, 0, inflated)));
  EXPECT_TRUE(opaque.diagnostics.empty()) << Describe(opaque);
  const Bitmap& bitmap = OnlyBitmap(opaque);
  EXPECT_EQ(bitmap.id, 1);
  EXPECT_EQ(bitmap.format, 5);
  EXPECT_EQ(bitmap.width, 2u);
  EXPECT_EQ(bitmap.height, 1u);
  EXPECT_EQ(bitmap.rowBytes, 8u);
  EXPECT_EQ(bitmap.inflatedSize, 8u);
  EXPECT_FALSE(bitmap.hasAlpha);
  EXPECT_TRUE(bitmap.decoded);
  EXPECT_EQ(bitmap.pixels, expectedOpaque);  // a tag without alpha shows opaque pixels
  // inflated keeps the stored bytes as they were, including the alpha 80 that the opaque pixels
  // replace by FF.
  EXPECT_EQ(bitmap.inflated, inflated);
  EXPECT_EQ(bitmap.pixelChecksum, PixelChecksum(expectedOpaque));

  const ParseResult withAlpha =
      ParseBitmapTag(LongTag(36, LosslessContent(1, 5, 2, 1, 0, inflated)));
  EXPECT_TRUE(withAlpha.diagnostics.empty()) << Describe(withAlpha);
  EXPECT_EQ(OnlyBitmap(withAlpha).pixels, expectedWithAlpha);

  const ParseResult checksumOnly =
      ParseBitmapTag(LongTag(20, LosslessContent(1, 5, 2, 1, 0, inflated)), ParseOptions{});
  EXPECT_TRUE(OnlyBitmap(checksumOnly).pixels.empty());
  // The checksum covers the converted pixels, not the stored bytes, and must not depend on whether
  // the pixels are kept.
  EXPECT_EQ(OnlyBitmap(checksumOnly).pixelChecksum, PixelChecksum(expectedOpaque));
}

TEST(LosslessBitmap, Rgb555IsHighByteFirstWithFiveBitExpansion) {
  // (31, 0, 0) and (1, 1, 1), one row of 4 bytes.
  const ParseResult result =
      ParseBitmapTag(LongTag(20, LosslessContent(2, 4, 2, 1, 0, FromHex("7C 00 04 21"))));
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  // 7C 00 is 0 11111 00000 00000 and 04 21 is 0 00001 00001 00001 in binary. The expansion takes 0
  // to 00, 1 to 0F and 31 to FF; a bare shift by three would turn 1 into 08 and fail here.
  EXPECT_EQ(OnlyBitmap(result).pixels, FromHex("FF 00 00 FF 0F 0F 0F FF"));
}

TEST(LosslessBitmap, IndexedFormatsReadLeftmostPixelFromTheHighBits) {
  // Without alpha a palette entry takes three bytes, and the palette comes before the rows in the
  // same compressed data.
  const Bytes palette4 = FromHex("00 00 00 FF 00 00 00 FF 00 00 00 FF");  // black red green blue
  struct Case {
    std::uint8_t format;
    std::uint16_t width;
    Bytes rows;
    Bytes pixels;
  };
  const Bytes black = FromHex("00 00 00 FF"), red = FromHex("FF 00 00 FF"),
              green = FromHex("00 FF 00 FF"), blue = FromHex("00 00 FF FF");
  // In format 1 the byte 1B is 00 01 10 11, which gives indexes 0, 1, 2, 3 from left to right. In
  // format 2, 12 30 gives 1, 2, 3 and a leftover 0 that is padding, as are the zero bytes up to
  // the 4-byte row end. Format 3 uses one byte per index.
  const Case cases[] = {
      {1, 4, FromHex("1B 00 00 00"), Concat({black, red, green, blue})},
      {2, 3, FromHex("12 30 00 00"), Concat({red, green, blue})},
      {3, 3, FromHex("03 02 01 00"), Concat({blue, green, red})},
  };
  for (const Case& c : cases) {
    const ParseResult result = ParseBitmapTag(
        LongTag(20, LosslessContent(3, c.format, c.width, 1, 4, Concat({palette4, c.rows}))));
    EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
    EXPECT_EQ(OnlyBitmap(result).pixels, c.pixels) << "format " << int{c.format};
    EXPECT_EQ(OnlyBitmap(result).paletteCount, 4u);
  }

  // Indexed1 of width 33: 8 row bytes; pixel 32 sits in the high bit of byte 4.
  const ParseResult wide = ParseBitmapTag(LongTag(
      20, LosslessContent(4, 0, 33, 1, 2, FromHex("00 00 00 FF FF FF 80 00 00 00 80 00 00 00"))));
  EXPECT_TRUE(wide.diagnostics.empty()) << Describe(wide);
  const Bitmap& bitmap = OnlyBitmap(wide);
  EXPECT_EQ(bitmap.rowBytes, 8u);
  // Asserted before the indexing below, which would otherwise read out of bounds if decoding had
  // failed.
  ASSERT_EQ(bitmap.pixels.size(), 33u * 4);
  EXPECT_EQ(bitmap.pixels[0], 0xFF);
  EXPECT_EQ(bitmap.pixels[4], 0x00);
  // Pixel 32 is the first in the fifth byte of the row, so this shows that reading goes on beyond
  // the first 32 bits.
  EXPECT_EQ(bitmap.pixels[32 * 4], 0xFF);
}

TEST(LosslessBitmap, AlphaPaletteOf256EntriesTakesFourBytesEach) {
  Bytes palette;
  for (int i = 0; i < 256; ++i) {
    // One entry differs in alpha, so the test can tell whether alpha comes from the palette entry
    // that the pixel names.
    const std::uint8_t alpha = i == 5 ? 0x80 : 0xFF;
    palette.insert(palette.end(), {static_cast<std::uint8_t>(i), 0, 0, alpha});
  }
  const ParseResult result = ParseBitmapTag(
      LongTag(36, LosslessContent(1, 3, 2, 1, 256, Concat({palette, FromHex("05 06 00 00")}))));
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  const Bitmap& bitmap = OnlyBitmap(result);
  // 256 does not fit in a byte, so a count handled in 8 bits would come back as 0.
  EXPECT_EQ(bitmap.paletteCount, 256u);
  // The palette takes 256 * 4 = 1024 bytes, and the two one-byte pixels are padded to a 4-byte
  // row.
  EXPECT_EQ(bitmap.inflatedSize, 1024u + 4);
  EXPECT_EQ(bitmap.palette[5], (Colour{5, 0, 0, 0x80}));
  EXPECT_EQ(bitmap.pixels, FromHex("05 00 00 80 06 00 00 FF"));
}

// content is the body of a tag 20, without its header; the test adds the header. kind has to be
// among the reported diagnostics, but need not be the only one.
struct BrokenLossless {
  const char* name;
  Bytes content;
  DiagnosticKind kind;
};

std::vector<BrokenLossless> BrokenLosslessCases() {
  const Bytes argbHeader = FromHex("01 00 05 02 00 01 00");  // id 1, Argb32, 2 x 1
  // Exactly the size of a 2 x 1 row at 4 bytes per pixel, so cases built on it fail for their own
  // reason and not for a wrong size.
  const Bytes eight = FromHex("01 02 03 04 05 06 07 08");
  const Bytes deflated = Deflate(eight);
  // Each case breaks one thing. Dropping three bytes cuts into the 4-byte checksum that ends a
  // zlib stream, so the stream is incomplete although its data bytes are all there. The palette
  // case has two entries and a row 01 05, where index 1 is valid and 5 is not. For 65535 x 65535
  // pixels the byte size no longer fits in 32 bits, and the limit has to be applied to the header
  // values.
  return {
      {"data that is not zlib", Concat({argbHeader, FromHex("01 02 03 04")}),
       DiagnosticKind::InflateFailed},
      {"no data at all", argbHeader, DiagnosticKind::InflateFailed},
      {"stream cut short", Concat({argbHeader, Bytes(deflated.begin(), deflated.end() - 3)}),
       DiagnosticKind::InflateFailed},
      {"one byte too few", Concat({argbHeader, Deflate(Bytes(7, 1))}),
       DiagnosticKind::InflatedSizeMismatch},
      {"one byte too many", Concat({argbHeader, Deflate(Bytes(9, 1))}),
       DiagnosticKind::InflatedSizeMismatch},
      {"bytes after the stream", Concat({argbHeader, deflated, {0}}),
       DiagnosticKind::DataAfterStream},
      {"format 6", LosslessContent(1, 6, 2, 1, 0, eight), DiagnosticKind::UnknownPixelFormat},
      {"palette index beyond the palette",
       LosslessContent(1, 3, 2, 1, 2, FromHex("00 00 00 FF FF FF 01 05 00 00")),
       DiagnosticKind::PaletteIndexOutOfRange},
      {"65535 x 65535 pixels", Concat({FromHex("01 00 05 FF FF FF FF"), deflated}),
       DiagnosticKind::BitmapTooLarge},
      {"header cut inside the height", FromHex("01 00 05 02 00 01"),
       DiagnosticKind::RecordOverrunsTag},
  };
}

TEST(LosslessBitmap, BrokenDataIsReportedNotDecoded) {
  for (const BrokenLossless& c : BrokenLosslessCases()) {
    const ParseResult result = ParseBitmapTag(LongTag(20, c.content));
    const Diagnostic* found = result.Find(c.kind);
    // ASSERT rather than EXPECT, since found is dereferenced below.
    ASSERT_NE(found, nullptr) << c.name << " gave:\n" << Describe(result);
    EXPECT_TRUE(result.HasErrors()) << c.name;
    // Diagnostics point into the bitmap tag (header 19, tag header 6 bytes).
    EXPECT_GE(found->offset, 25u) << c.name;
    // The upper bound is inclusive because data that is missing can be reported at the position
    // just after the content.
    EXPECT_LE(found->offset, 25u + c.content.size()) << c.name;
  }
}

TEST(LosslessBitmap, RefusesBitmapsAboveThePixelLimitBeforeInflating) {
  ParseOptions options;
  // The limit itself is allowed: 2 x 2 = 4 pixels pass and 3 x 2 = 6 are refused. Both tags carry
  // data of the right size, so the limit is the sole difference that matters.
  options.maxBitmapPixels = 4;
  const Bytes small = LongTag(20, LosslessContent(1, 5, 2, 2, 0, Bytes(16, 0)));
  const Bytes large = LongTag(20, LosslessContent(1, 5, 3, 2, 0, Bytes(24, 0)));
  EXPECT_FALSE(ParseBitmapTag(small, options).HasErrors());
  const ParseResult refused = ParseBitmapTag(large, options);
  ASSERT_NE(refused.Find(DiagnosticKind::BitmapTooLarge), nullptr) << Describe(refused);
  EXPECT_FALSE(OnlyBitmap(refused).decoded);
}

TEST(BitmapCharacters, BitmapsAreFilledNotPlacedAndShapesAreNotFills) {
  const Bytes bitmap = LongTag(20, LosslessContent(1, 5, 1, 1, 0, Bytes(4, 0)));
  // 85 06 is 0x0685, a short header with code 26 and length 5; the closing 01 00 names character
  // 1, the bitmap.
  const Bytes placeBitmap = FromHex("85 06 02 FF 3F 01 00");
  const ParseResult placed = ParseMovie(MovieOf({bitmap, placeBitmap}));
  const Diagnostic* wrongPlacement = placed.Find(DiagnosticKind::WrongCharacterKind);
  ASSERT_NE(wrongPlacement, nullptr) << Describe(placed);
  // The offset is that of the placing tag's header, right after the 19-byte movie header and the
  // bitmap tag, and not that of the bitmap.
  EXPECT_EQ(wrongPlacement->offset, 19u + bitmap.size());

  // Square as id 1, then a shape whose bitmap fill names that shape.
  const Bytes fillOfShape = LongTag(2, FromHex("02 00 08 00 01 41 01 00 00 00 10 0A 00"));
  const ParseResult filled =
      ParseMovie(MovieOf({kShapeMarkerTag, SquareShapeTag(), kShapeMarkerTag, fillOfShape}));
  ASSERT_NE(filled.Find(DiagnosticKind::WrongCharacterKind), nullptr) << Describe(filled);

  // The same bytes as fillOfShape. Here id 1 belongs to a bitmap instead of a shape, so the
  // outcome depends on the kind of character and not on the fill record.
  const Bytes fillOfBitmap = LongTag(2, FromHex("02 00 08 00 01 41 01 00 00 00 10 0A 00"));
  const ParseResult sound = ParseMovie(MovieOf({bitmap, kShapeMarkerTag, fillOfBitmap}));
  EXPECT_TRUE(sound.diagnostics.empty()) << Describe(sound);
}

// 16 x 8 grey ramp: luminance only, so the decoded values stay close to the input.
Bytes GreyRamp(int width, int height) {
  Bytes rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Width must be at least 2, or this divides by zero. The last column is 255 whatever the
      // width: 16 columns rise in steps of 17, and 4 columns are 0, 85, 170, 255.
      const auto value = static_cast<std::uint8_t>(x * 255 / (width - 1));
      rgb.insert(rgb.end(), {value, value, value});
    }
  }
  return rgb;
}

// Pseudo-random pixels give a long scan to cut into.
Bytes Noise(int width, int height) {
  Bytes rgb;
  // A fixed seed makes the encoded size and the cutting points repeatable from run to run.
  std::uint32_t state = 12345;
  for (int i = 0; i < width * height * 3; ++i) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very few
    // steps.
    rgb.push_back(static_cast<std::uint8_t>(state >> 16));
  }
  return rgb;
}

void ExpectClose(const Bytes& rgba, const Bytes& rgb, int tolerance) {
  // Compares pixel counts, as rgba has four bytes per pixel and rgb three; alpha is left to the
  // caller. A failed ASSERT here leaves just this helper, and the calling test goes on.
  ASSERT_EQ(rgba.size() / 4, rgb.size() / 3);
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      ASSERT_LE(std::abs(int{rgba[4 * i + channel]} - int{rgb[3 * i + channel]}), tolerance)
          << "pixel " << i << " channel " << channel;
    }
  }
}

TEST(JpegBitmap, DecodesTablesThenAbbreviatedImage) {
  const Bytes rgb = GreyRamp(16, 8);
  const Bytes jpeg = EncodeJpegPair(rgb, 16, 8, 90);
  const ParseResult result = ParseBitmapTag(LongTag(21, Concat({U16(9), jpeg})));
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  const Bitmap& bitmap = OnlyBitmap(result);
  EXPECT_EQ(bitmap.encoding, BitmapEncoding::Jpeg);
  EXPECT_EQ(bitmap.id, 9);
  EXPECT_EQ(bitmap.width, 16u);
  EXPECT_EQ(bitmap.height, 8u);
  EXPECT_EQ(bitmap.jpegComponents, 3u);
  // C0 is the marker of a baseline JPEG frame.
  EXPECT_EQ(bitmap.jpegFrameMarker, 0xC0);
  EXPECT_EQ(bitmap.jpegSize, jpeg.size());
  EXPECT_EQ(bitmap.jpegTablesSize + bitmap.jpegImageSize, jpeg.size());
  // Four bytes would be only the start and end markers, so more than that proves the first
  // datastream carries tables.
  EXPECT_GT(bitmap.jpegTablesSize, 4u);
  // JPEG is lossy, so colours are compared within a tolerance, while the alpha below must be
  // exactly 255.
  ExpectClose(bitmap.pixels, rgb, 6);
  for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) ASSERT_EQ(bitmap.pixels[i], 255);
  EXPECT_EQ(bitmap.pixelChecksum, PixelChecksum(bitmap.pixels));
}

TEST(JpegBitmap, OneByOneImageStillHasBothDatastreams) {
  // The pixel is given directly because GreyRamp cannot make a width of 1. It is coloured, so the
  // chroma conversion adds some error and the tolerance is wider than for grey.
  const Bytes jpeg = EncodeJpegPair(FromHex("C8 64 32"), 1, 1, 75);
  const ParseResult result = ParseBitmapTag(LongTag(21, Concat({U16(1), jpeg})));
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  ExpectClose(OnlyBitmap(result).pixels, FromHex("C8 64 32"), 8);
}

TEST(JpegBitmap, AlphaPlaneFollowsTheCountedJpegData) {
  const Bytes rgb = GreyRamp(4, 2);
  const Bytes jpeg = EncodeJpegPair(rgb, 4, 2, 90);
  const Bytes alpha = FromHex("00 10 20 30 40 50 60 70");
  // The 32-bit count tells the parser where the JPEG data ends and the compressed alpha begins.
  // Alpha is one byte per pixel, here 4 * 2 = 8.
  const ParseResult result = ParseBitmapTag(LongTag(
      35, Concat({U16(2), U32(static_cast<std::uint32_t>(jpeg.size())), jpeg, Deflate(alpha)})));
  EXPECT_TRUE(result.diagnostics.empty()) << Describe(result);
  const Bitmap& bitmap = OnlyBitmap(result);
  EXPECT_TRUE(bitmap.hasAlpha);
  EXPECT_EQ(bitmap.inflated, alpha);
  for (std::size_t i = 0; i < alpha.size(); ++i) EXPECT_EQ(bitmap.pixels[4 * i + 3], alpha[i]);
  // Colours must match the input even where alpha is low, so they are not multiplied by it.
  ExpectClose(bitmap.pixels, rgb, 6);
}

// Splits a tables-then-image pair at the end of the tables datastream.
std::size_t TablesEnd(const Bytes& jpeg) {
  // Starts after the two-byte start marker and returns the offset just behind the first FF D9, so
  // FF D8 FF D9 gives 4. It searches bytes without following segment lengths, and therefore
  // depends on the tables holding no such pair. Without a match the result is 0.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xD9) return i + 2;
  }
  return 0;
}

// Unlike BrokenLossless this holds the complete tag, because the cases use two tag codes, 21 and
// 35.
struct BrokenJpeg {
  const char* name;
  Bytes tag;
  DiagnosticKind kind;
};

std::vector<BrokenJpeg> BrokenJpegCases() {
  // Noise compresses badly, which leaves a scan long enough that cutting 40 bytes or half of it
  // lands inside the scan data.
  const Bytes rgb = Noise(64, 64);
  const Bytes pair = EncodeJpegPair(rgb, 64, 64, 90);
  const std::size_t split = TablesEnd(pair);
  const Bytes tables(pair.begin(), pair.begin() + static_cast<std::ptrdiff_t>(split));
  const Bytes image(pair.begin() + static_cast<std::ptrdiff_t>(split), pair.end());
  // Image datastream whose scan stops half way, then end-of-image.
  std::size_t scanStart = 0;
  for (std::size_t i = 0; i + 3 < image.size(); ++i) {
    if (image[i] == 0xFF && image[i + 1] == 0xDA) {
      // The big-endian length after FF DA counts its own two bytes but not the marker. With length
      // 12 the scan data starts at i + 14.
      scanStart = i + 2 + (std::size_t{image[i + 2]} << 8 | image[i + 3]);
      break;
    }
  }
  Bytes halfScan(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(
                                                     scanStart + (image.size() - scanStart) / 2));
  // A trailing FF could be the first half of a stuffed FF 00 pair, and would run into the marker
  // appended next.
  if (halfScan.back() == 0xFF) halfScan.pop_back();
  // With its end marker restored, the datastream passes the structure check and the failure has to
  // come from decoding. The case that is cut short lacks the marker and is expected to fail
  // earlier, as JpegStructure.
  halfScan.insert(halfScan.end(), {0xFF, 0xD9});
  const Bytes id = U16(1);
  const Bytes smallRgb = GreyRamp(4, 2);
  const Bytes smallPair = EncodeJpegPair(smallRgb, 4, 2, 90);
  // count is passed separately from the data so that it can disagree with it. Adding 100 reaches
  // past the tag, since the compressed 8 alpha bytes are far shorter than that.
  const auto withAlpha = [&](std::uint32_t count, const Bytes& rest) {
    return LongTag(35, Concat({id, U32(count), smallPair, rest}));
  };
  return {
      {"a complete datastream instead of tables first",
       LongTag(21, Concat({id, EncodeJpegFull(rgb, 64, 64, 90)})), DiagnosticKind::JpegStructure},
      {"empty tables: libjpeg lacks the quantization tables",
       LongTag(21, Concat({id, FromHex("FF D8 FF D9"), image})), DiagnosticKind::JpegDecodeFailed},
      {"image datastream cut short",
       LongTag(21, Concat({id, tables, Bytes(image.begin(), image.end() - 40)})),
       DiagnosticKind::JpegStructure},
      {"scan ends half way", LongTag(21, Concat({id, tables, halfScan})),
       DiagnosticKind::JpegDecodeFailed},
      {"tables only", LongTag(21, Concat({id, tables})), DiagnosticKind::JpegStructure},
      {"nothing but the id", LongTag(21, id), DiagnosticKind::JpegStructure},
      {"bytes after the image", LongTag(21, Concat({id, pair, {0}})),
       DiagnosticKind::DataAfterStream},
      {"JPEG count beyond the tag", withAlpha(static_cast<std::uint32_t>(smallPair.size() + 100),
                                              Deflate(Bytes(8, 0))),
       DiagnosticKind::RecordOverrunsTag},
      {"alpha plane of the wrong size",
       withAlpha(static_cast<std::uint32_t>(smallPair.size()), Deflate(Bytes(7, 0))),
       DiagnosticKind::InflatedSizeMismatch},
      {"alpha plane missing", withAlpha(static_cast<std::uint32_t>(smallPair.size()), {}),
       DiagnosticKind::InflateFailed},
  };
}

TEST(JpegBitmap, BrokenDataIsReportedNotDecoded) {
  for (const BrokenJpeg& c : BrokenJpegCases()) {
    const ParseResult result = ParseBitmapTag(c.tag);
    // Find looks for the expected kind among all diagnostics, so follow-up errors do not fail the
    // test.
    ASSERT_NE(result.Find(c.kind), nullptr) << c.name << " gave:\n" << Describe(result);
    EXPECT_TRUE(result.HasErrors()) << c.name;
  }
}

TEST(JpegBitmap, RepeatedTablesAreAWarningAndSizesAreLimited) {
  const Bytes rgb = GreyRamp(16, 8);
  const Bytes pair = EncodeJpegPair(rgb, 16, 8, 90);
  const Bytes tables(pair.begin(), pair.begin() + static_cast<std::ptrdiff_t>(TablesEnd(pair)));
  // A full datastream after the tables brings its own tables again. That is a warning and the
  // image still decodes, whereas the same kind of datastream with no tables in front is a
  // JpegStructure error.
  const ParseResult repeated = ParseBitmapTag(
      LongTag(21, Concat({U16(1), tables, EncodeJpegFull(rgb, 16, 8, 90)})));
  EXPECT_NE(repeated.Find(DiagnosticKind::JpegTablesRepeated), nullptr) << Describe(repeated);
  EXPECT_FALSE(repeated.HasErrors()) << Describe(repeated);
  EXPECT_TRUE(OnlyBitmap(repeated).decoded);

  ParseOptions options;
  // 16 x 8 = 128 pixels exceed this limit, so the JPEG path has to honour the same option as the
  // lossless one.
  options.maxBitmapPixels = 100;
  const ParseResult refused = ParseBitmapTag(LongTag(21, Concat({U16(1), pair})), options);
  EXPECT_NE(refused.Find(DiagnosticKind::BitmapTooLarge), nullptr) << Describe(refused);
}

}  // namespace
}  // namespace zelta::zmv
