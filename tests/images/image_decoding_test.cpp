// PNG and JPEG files into raster pixels: every colour kind the host keeps, and the refusals
// of damaged, unsupported and oversized files before any pixel memory is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"
#include "host/images/pixel_rows.h"
#include "tests/support/image_files.h"

#if defined(ZELTA_TEST_PNG)
#include <png.h>
#endif

namespace zelta::host {
namespace {

using testing::FileBytes;
using Samples = std::vector<std::uint8_t>;

// The largest budget a document can have, so that a refusal comes from the file itself and not
// from pixels already used up.
constexpr std::uint64_t kPlenty = kMaxDocumentPixels;

void ExpectRefused(const FileBytes& bytes, const std::string& reason, std::uint64_t pixelsLeft = kPlenty) {
  const DecodedImage decoded = DecodeImage(bytes, pixelsLeft);
  EXPECT_NE(decoded.error.find(reason), std::string::npos) << decoded.error;
  // A refusal must also leave no samples behind that a caller could take for a picture.
  EXPECT_TRUE(decoded.image.samples.empty());
}

// Samples equal within a tolerance (JPEG is lossy even at quality 100).
void ExpectNear(const Samples& actual, const Samples& expected, int tolerance) {
  // The loop indexes both vectors by the length of the first, so differing sizes have to end the
  // check here.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "sample " << i;
}

testing::JpegImage Uniform(int components, std::vector<std::uint8_t> pixel, int width = 8, int height = 8) {
  testing::JpegImage image;
  image.width = width;
  image.height = height;
  image.components = components;
  // Repeats one pixel over the whole picture, so pixel must hold as many values as components
  // says. An area of one colour has no edges for the lossy coding to blur, which is why a
  // tolerance of 2 is enough.
  for (int i = 0; i < width * height; ++i) image.samples.insert(image.samples.end(), pixel.begin(), pixel.end());
  return image;
}

TEST(JpegImageTest, ComponentsGiveGreyRgbAndProcessPixels) {
  const struct {
    const char* name;
    testing::JpegImage file;
    RasterColors colors;
    Samples pixel;  // as the host keeps it
  } cases[] = {
      {"grey", Uniform(1, {90}), RasterColors::kGrey, {90}},
      {"rgb", Uniform(3, {200, 40, 120}), RasterColors::kRgb, {200, 40, 120}},
      // Written without the Adobe segment: the values are ink as they stand.
      {"cmyk", Uniform(4, {10, 60, 200, 30}), RasterColors::kProcess, {10, 60, 200, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage decoded = DecodeImage(testing::EncodeJpeg(c.file), kPlenty);
    // Comparing with the empty string, instead of asking whether there is an error, prints the
    // reason when decoding fails.
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.image.colors, c.colors);
    EXPECT_EQ(decoded.image.width, 8);
    EXPECT_EQ(decoded.image.height, 8);
    Samples expected;
    // 64 pixels, from the default 8 x 8 of Uniform.
    for (int i = 0; i < 64; ++i) expected.insert(expected.end(), c.pixel.begin(), c.pixel.end());
    ExpectNear(decoded.image.samples, expected, 2);
  }
}

TEST(JpegImageTest, AdobeCmykIsTurnedBackIntoInk) {
  // Such writers store 255 - ink; the host holds ink.
  testing::JpegImage file = Uniform(4, {255 - 10, 255 - 60, 255 - 200, 255 - 30});
  // The marker alone decides how four components are read. With it the stored 245, 195, 55, 225
  // become 10, 60, 200, 30; without it, as in the test above, they would be kept as they stand.
  file.adobeMarker = true;
  const DecodedImage decoded = DecodeImage(testing::EncodeJpeg(file), kPlenty);
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.image.colors, RasterColors::kProcess);
  ExpectNear(Samples(decoded.image.samples.begin(), decoded.image.samples.begin() + 4), {10, 60, 200, 30}, 2);
}

// Offset of the first marker `code` (FF code) in a JPEG file.
std::size_t MarkerOffset(const FileBytes& bytes, std::uint8_t code) {
  // Returns the position of the FF byte, so offsets into the segment count from there. The loop
  // stops one byte early because it looks at pairs.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
  // int{code} prints the marker as a number; the bare byte would be printed as a character.
  ADD_FAILURE() << "no marker " << int{code};
  return 0;
}

TEST(JpegImageTest, DamagedUnsupportedAndOversizedFilesAreRefused) {
  const FileBytes good = testing::EncodeJpeg(Uniform(3, {1, 2, 3}, 32, 32));
  const std::size_t frame = MarkerOffset(good, 0xC0);  // baseline start of frame

  FileBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  FileBytes extraneous = good;
  // The end marker is the last two bytes, so the stray ones land between the compressed data and
  // it. A decoder could skip them and still deliver a picture; the host must refuse the file.
  extraneous.insert(extraneous.end() - 2, {0x12, 0x34, 0x56});  // bytes before the end marker
  FileBytes twelveBits = good;
  // From the marker on: two bytes FF C0, two of segment length, one of precision, then two each
  // for height and width, highest byte first.
  twelveBits[frame + 4] = 12;  // the frame's sample precision
  FileBytes huge = good;
  for (const std::size_t at : {frame + 5, frame + 7}) {  // 6000 x 6000
    // 0x1770 is 6000, written as height at frame + 5 and as width at frame + 7. The 36000000
    // pixels exceed the limit of 33554432, although neither side is too long by itself.
    huge[at] = 0x17;
    huge[at + 1] = 0x70;
  }

  ExpectRefused(truncated, "the file ends too early");
  ExpectRefused(extraneous, "Corrupt JPEG data");
  ExpectRefused(twelveBits, "Unsupported JPEG data precision 12");
  ExpectRefused(huge, "an image may have at most 33554432");
  // The picture has 1024 pixels and the budget is 1023. The next check allows exactly 1024, so the
  // limit is inclusive.
  ExpectRefused(good, "would take the document beyond", 32 * 32 - 1);
  EXPECT_EQ(DecodeImage(good, 32 * 32).error, "") << "the budget itself is enough";
}

TEST(ImageFileTest, OnlyPngAndJpegAreRead) {
  ExpectRefused({}, "the file is empty");
  // The signature decides what a file is; these six bytes begin a GIF.
  ExpectRefused({'G', 'I', 'F', '8', '9', 'a'}, "not a PNG or JPEG image");
  const DecodedImage missing = ReadImageFile("no-such-folder/no-such-image.png", kPlenty);
  EXPECT_EQ(missing.error, "cannot be opened");
  // A folder, or a device that would never end the read, is no image file.
  EXPECT_EQ(ReadImageFile(std::filesystem::temp_directory_path(), kPlenty).error, "is not a file");
#if !defined(_WIN32)
  EXPECT_EQ(ReadImageFile("/dev/zero", kPlenty).error, "is not a file");
#endif
}

TEST(ImageLimitsTest, SidesPixelsAndTheDocumentsBudget) {
  // No value means no problem. The longest side is itself allowed, and so is an empty picture with
  // nothing left in the budget.
  EXPECT_EQ(ImageSizeProblem(kMaxImageSide, 1, kPlenty), std::nullopt);
  EXPECT_EQ(ImageSizeProblem(0, 0, 0), std::nullopt);
  EXPECT_NE(ImageSizeProblem(kMaxImageSide + 1, 1, kPlenty), std::nullopt);
  EXPECT_NE(ImageSizeProblem(1, kMaxImageSide + 1, kPlenty), std::nullopt);
  // 8192 x 4096 is exactly 33554432 pixels, the most one image may have. One more row adds 8192
  // and is refused.
  EXPECT_EQ(ImageSizeProblem(8192, 4096, kPlenty), std::nullopt);
  EXPECT_NE(ImageSizeProblem(8192, 4097, kPlenty), std::nullopt);
  // 100 pixels against 99 left in the document.
  EXPECT_NE(ImageSizeProblem(10, 10, 99), std::nullopt);
  EXPECT_NE(ImageSizeProblem(-1, 10, kPlenty), std::nullopt);
}

TEST(PixelRowsTest, HexRowsReadAndWriteBack) {
  std::uint8_t out[6] = {};
  // An empty result means success. Spaces between bytes are optional and both letter cases are
  // read; HexRow writes lower case with one space between pixels.
  EXPECT_EQ(ParseHexRow("ff0000 00Ff01", RasterColors::kRgb, 2, out), "");
  EXPECT_EQ(Samples(out, out + 6), (Samples{255, 0, 0, 0, 255, 1}));
  // Reads what the first call stored in out, so it has to come before the refused rows below,
  // which are given the same buffer.
  EXPECT_EQ(HexRow(out, RasterColors::kRgb, 2), "ff0000 00ff01");
  // A space may separate bytes but not the two digits of one. Byte numbers in the messages count
  // from 1.
  EXPECT_EQ(ParseHexRow("f f", RasterColors::kGrey, 1, out), "byte 1 is not two hex digits");
  EXPECT_EQ(ParseHexRow("00 11 22", RasterColors::kGrey, 2, out), "more than the 2 bytes of 2 grey pixels");
  // Grey with alpha takes two bytes a pixel, so two pixels need four and the row holds two.
  EXPECT_EQ(ParseHexRow("0011", RasterColors::kGreyAlpha, 2, out), "2 bytes where 2 greyAlpha pixels need 4");
  EXPECT_EQ(ParseHexRow("00 ff 80", RasterColors::kBitmap, 3, out), "byte 3 of a bitmap row is neither 00 nor ff");
  EXPECT_EQ(ParseHexRow("", RasterColors::kRgba, 0, out), "");
}

#if defined(ZELTA_TEST_PNG)

// rows holds the bytes as PNG packs them, with each row starting on a new byte: three 4-bit pixels
// take two bytes. Palette and transparency stay unset for the caller to fill in.
testing::PngImage Png(int colorType, int bitDepth, int width, int height, Samples rows) {
  testing::PngImage image;
  image.colorType = colorType;
  image.bitDepth = bitDepth;
  image.width = width;
  image.height = height;
  image.rows = std::move(rows);
  return image;
}

TEST(PngImageTest, EveryColourTypeBecomesAKindTheHostKeeps) {
  testing::PngImage palette = Png(PNG_COLOR_TYPE_PALETTE, 8, 3, 1, {0, 1, 1});
  // Two entries of three bytes: index 0 is 10, 20, 30 and index 1 is 40, 50, 60.
  palette.palette = {10, 20, 30, 40, 50, 60};
  testing::PngImage translucentPalette = palette;
  // For a palette this is one alpha value per entry. For grey and RGB, as below, it is a single
  // colour, whose pixels become fully transparent while the others get alpha 255.
  translucentPalette.transparency = {255, 128};
  testing::PngImage greyKey = Png(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {10, 200});
  greyKey.transparency = {10};
  testing::PngImage rgbKey = Png(PNG_COLOR_TYPE_RGB, 8, 2, 1, {1, 2, 3, 4, 5, 6});
  rgbKey.transparency = {4, 5, 6};
  const struct {
    const char* name;
    testing::PngImage file;
    RasterColors colors;
    Samples samples;
  } cases[] = {
      {"grey 1 bit", Png(PNG_COLOR_TYPE_GRAY, 1, 3, 1, {0x40}), RasterColors::kBitmap, {0, 255, 0}},
      {"grey 4 bits", Png(PNG_COLOR_TYPE_GRAY, 4, 3, 1, {0x0F, 0x70}), RasterColors::kGrey, {0, 255, 119}},
      {"grey 8 bits", Png(PNG_COLOR_TYPE_GRAY, 8, 2, 2, {10, 200, 30, 40}), RasterColors::kGrey, {10, 200, 30, 40}},
      {"grey with alpha", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, 1, {10, 20}), RasterColors::kGreyAlpha, {10, 20}},
      {"grey with a transparent value", greyKey, RasterColors::kGreyAlpha, {10, 0, 200, 255}},
      {"rgb", Png(PNG_COLOR_TYPE_RGB, 8, 1, 1, {1, 2, 3}), RasterColors::kRgb, {1, 2, 3}},
      {"rgb with a transparent colour", rgbKey, RasterColors::kRgba, {1, 2, 3, 255, 4, 5, 6, 0}},
      {"rgba", Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 1, 1, {1, 2, 3, 4}), RasterColors::kRgba, {1, 2, 3, 4}},
      {"palette", palette, RasterColors::kRgb, {10, 20, 30, 40, 50, 60, 40, 50, 60}},
      {"palette with transparency", translucentPalette, RasterColors::kRgba,
       {10, 20, 30, 255, 40, 50, 60, 128, 40, 50, 60, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage decoded = DecodeImage(testing::EncodePng(c.file), kPlenty);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.image.colors, c.colors);
    EXPECT_EQ(decoded.image.width, c.file.width);
    EXPECT_EQ(decoded.image.height, c.file.height);
    // Compared exactly, without the tolerance of the JPEG tests, since PNG loses nothing.
    EXPECT_EQ(decoded.image.samples, c.samples);
  }
}

TEST(PngImageTest, InterlacedFilesGiveTheSamePixels) {
  Samples rows;
  // The 243 samples are all different, because multiples of 7 do not repeat modulo 256 before 256
  // steps. A pixel put in the wrong place therefore shows. A side of 9 goes one beyond the 8 x 8
  // pattern of PNG interlacing.
  for (int i = 0; i < 9 * 9 * 3; ++i) rows.push_back(static_cast<std::uint8_t>(i * 7));
  testing::PngImage plain = Png(PNG_COLOR_TYPE_RGB, 8, 9, 9, rows);
  testing::PngImage interlaced = plain;
  interlaced.interlaced = true;
  const DecodedImage a = DecodeImage(testing::EncodePng(plain), kPlenty);
  const DecodedImage b = DecodeImage(testing::EncodePng(interlaced), kPlenty);
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(a.image, b.image);
  EXPECT_EQ(b.image.samples, rows);
}

TEST(PngImageTest, DamagedUnsupportedAndOversizedFilesAreRefused) {
  Samples rows(64 * 64 * 3);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 13);
  const FileBytes good = testing::EncodePng(Png(PNG_COLOR_TYPE_RGB, 8, 64, 64, rows));
  FileBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // IEND has no data and takes 12 bytes: length, type and checksum. The pixels are complete
  // without it, yet the file must still be refused as cut short.
  FileBytes withoutEnd(good.begin(), good.end() - 12);  // the IEND chunk cut off
  FileBytes corrupt = good;
  corrupt[good.size() / 2] ^= 0x55;  // inside the image data: its checksum no longer holds

  ExpectRefused(truncated, "the file ends too early");
  ExpectRefused(withoutEnd, "the file ends too early");
  ExpectRefused(corrupt, "");  // the reason depends on what the damage breaks first
  ExpectRefused(testing::EncodePng(Png(PNG_COLOR_TYPE_GRAY, 16, 1, 1, {1, 2})), "unsupported bit depth 16");
  // Headers claim the sizes: refused by the header, before any image data is needed.
  ExpectRefused(testing::PngWithoutRows(kMaxImageSide + 1, 1), "a side may have at most 100000");
  ExpectRefused(testing::PngWithoutRows(6000, 6000), "an image may have at most 33554432");
  // 10000 pixels against a budget of 9999. With 10000 in the next check the size passes, and the
  // same file is refused for its missing image data instead.
  ExpectRefused(testing::PngWithoutRows(100, 100), "would take the document beyond", 9999);
  ExpectRefused(testing::PngWithoutRows(100, 100), "Not enough image data", 10000);
}

#else

TEST(PngImageTest, ThisBuildRefusesPngWithItsReason) {
  EXPECT_FALSE(CanDecodePng());
  // The file is still recognised as a PNG, so the user learns that this build cannot read it and
  // is not told that it is no image.
  ExpectRefused(testing::PngWithoutRows(1, 1), "PNG images cannot be read by this build");
}

#endif

}  // namespace
}  // namespace zelta::host
