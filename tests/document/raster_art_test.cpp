// Raster art in document files: inline pixels and image files next to the document, the
// matrix, the writer keeping what was read, the pixel limits, and refusals that name the
// place and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/document/document_loader.h"
#include "host/document/document_snapshot.h"
#include "host/document/document_writer.h"
#include "host/images/image_limits.h"
#include "platform/error_codes.h"
#include "tests/document/document_fixture.h"
#include "tests/support/image_files.h"

namespace zelta::host {
namespace {

// The argument lands between the brackets of the art array, so it may also be several objects
// separated by commas, as the pixel limit test passes. With one fixed layer, a fault in the first
// object is reported under layers[0].art[0], the path the expected messages below spell out.
std::string WithRaster(const std::string& raster) {
  return R"({"version": 1, "layers": [{"art": [)" + raster + "]}]}";
}

// Loads, writes, loads the written text again: both loads must be equal and the second
// writing the same text.
void ExpectRoundTrip(const Document& document, const std::filesystem::path& folder = {}) {
  const std::string written = DocumentToText(document);
  // Relative image names are looked up in this folder, so a document that names image files must
  // come with its own folder, while one with inline pixels can leave it empty.
  const DocumentLoad again = LoadDocumentText(written, folder);
  // A failed ASSERT leaves this helper but not the test that called it; that is enough here, since
  // the lines below dereference the reloaded document.
  ASSERT_NE(again.document, nullptr) << again.error;
  EXPECT_EQ(DescribeDifferences(TakeSnapshot(document), TakeSnapshot(*again.document)), "");
  EXPECT_EQ(DocumentToText(*again.document), written);
}

// Nothing is checked on the way: the first art of the document has to be a raster that holds an
// image, so assert the load before calling. The reference reaches into the document, which must
// outlive its use.
const RasterImage& ImageOf(const Document& document) {
  return *document.FirstInDocumentOrder()->raster.image;
}

// Rows are hex text in which spaces may separate bytes. A bitmap row spends a whole byte on each
// pixel, 00 or ff, so "00 ff" is two pixels. The expected samples are the bytes of the rows joined
// in order, without padding.
TEST(RasterArtFiles, InlinePixelsOfEveryKindLoadAndWriteBack) {
  const struct {
    const char* colors;
    const char* rows;
    RasterColors kind;
    std::vector<std::uint8_t> samples;
  } cases[] = {
      {"bitmap", R"(["00 ff", "ff 00"])", RasterColors::kBitmap, {0, 255, 255, 0}},
      {"grey", R"(["10 20"])", RasterColors::kGrey, {0x10, 0x20}},
      {"greyAlpha", R"(["1080"])", RasterColors::kGreyAlpha, {0x10, 0x80}},
      {"rgb", R"(["ff0000 00ff00"])", RasterColors::kRgb, {255, 0, 0, 0, 255, 0}},
      {"rgba", R"(["01020304"])", RasterColors::kRgba, {1, 2, 3, 4}},
      {"process", R"(["00ff8040"])", RasterColors::kProcess, {0, 255, 0x80, 0x40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    // The width is derived from the sample count: rgb has 6 samples of 3 channels, so 2 pixels.
    // The bitmap case is the one with two rows, hence 4 / 1 / 2 = 2. Another case with more than
    // one row needs its row count in this divisor too.
    const std::size_t width = c.samples.size() / static_cast<std::size_t>(ChannelCount(c.kind)) /
                              (c.kind == RasterColors::kBitmap ? 2 : 1);
    const DocumentLoad load = LoadDocumentText(WithRaster(
        R"({"kind": "raster", "matrix": [0.5, 0, 0, -0.5, 10, 20], "pixels": {"colors": ")" +
        std::string(c.colors) + R"(", "width": )" + std::to_string(width) + R"(, "rows": )" + c.rows + "}}"));
    ASSERT_NE(load.document, nullptr) << load.error;
    const Art& raster = *load.document->FirstInDocumentOrder();
    EXPECT_EQ(raster.raster.image->colors, c.kind);
    EXPECT_EQ(raster.raster.image->samples, c.samples);
    // 0.5 and 20 are exact in binary floating point, so comparing with equality is sound here.
    EXPECT_EQ(raster.raster.matrix.a, 0.5f);
    EXPECT_EQ(raster.raster.matrix.ty, 20.0f);
    // The total counts pixels, not samples: the rgba case adds 1 although it holds 4 samples.
    EXPECT_EQ(load.document->RasterPixelTotal(), raster.raster.image->PixelCount());
    ExpectRoundTrip(*load.document);
  }
}

// Four ways to hold no pixels: no image at all, the same with the default matrix spelt out, a
// width without rows, and two rows of width 0. The second shows that a matrix equal to the default
// is dropped on writing even when the file gave it.
TEST(RasterArtFiles, DefaultsAreLeftOutAndEmptyRastersStayEmpty) {
  for (const char* raster : {R"({"kind": "raster"})",
                             R"({"kind": "raster", "matrix": [1, 0, 0, -1, 0, 0]})",
                             R"({"kind": "raster", "pixels": {"colors": "grey", "width": 3, "rows": []}})",
                             R"({"kind": "raster", "pixels": {"colors": "rgb", "width": 0, "rows": ["", ""]}})"}) {
    SCOPED_TRACE(raster);
    const DocumentLoad load = LoadDocumentText(WithRaster(raster));
    ASSERT_NE(load.document, nullptr) << load.error;
    EXPECT_EQ(load.document->RasterPixelTotal(), 0u);
    const std::string written = DocumentToText(*load.document);
    EXPECT_EQ(written.find("\"matrix\""), std::string::npos) << written;
    ExpectRoundTrip(*load.document);
  }
  // The loop has already asserted that this same text loads, so the document is dereferenced
  // without a check.
  const DocumentLoad bare = LoadDocumentText(WithRaster(R"({"kind": "raster"})"));
  EXPECT_EQ(DocumentToText(*bare.document).find("\"pixels\""), std::string::npos);
}

// Gives each test its own folder with an images subfolder, because image names in a document are
// relative to where the document lies. Inside this namespace plain testing:: means the project's
// helpers; GoogleTest is reached with the leading colons.
class RasterImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests of this fixture do not delete or
    // overwrite each other's files when run at the same time.
    folder_ = std::filesystem::temp_directory_path() /
              ("zelta-raster-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, since TearDown would not have run then.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "images");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Each call overwrites the same document.json, so load one document before writing the next.
  // Image files have to be written separately, before the load that refers to them.
  std::filesystem::path WriteDocument(const std::string& raster) {
    const std::filesystem::path file = folder_ / "document.json";
    const std::string text = WithRaster(raster);
    testing::WriteFile(file, testing::FileBytes(text.begin(), text.end()));
    return file;
  }

  std::filesystem::path folder_;
};

// One component makes the image load as grey, and 4 x 2 pixels need the 8 samples given. JPEG is
// lossy, so the test that decodes this flat grey allows a difference of 1.
testing::JpegImage SmallJpeg() {
  testing::JpegImage image;
  image.width = 4;
  image.height = 2;
  image.components = 1;
  image.samples.assign(8, 128);
  return image;
}

TEST_F(RasterImageFiles, AnImageNextToTheDocumentLoadsAndTheReferenceIsWrittenBack) {
  testing::WriteFile(folder_ / "images" / "photo.jpg", testing::EncodeJpeg(SmallJpeg()));
  const DocumentLoad load = LoadDocumentFile(
      WriteDocument(R"({"kind": "raster", "image": "images/photo.jpg", "matrix": [2, 0, 0, -2, 0, 100]})"));
  ASSERT_NE(load.document, nullptr) << load.error;
  const RasterImage& image = ImageOf(*load.document);
  EXPECT_EQ(image.colors, RasterColors::kGrey);
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 2);
  EXPECT_NEAR(image.samples[0], 128, 1);
  const std::string written = DocumentToText(*load.document);
  EXPECT_NE(written.find(R"("image": "images/photo.jpg")"), std::string::npos) << written;
  EXPECT_EQ(written.find("\"pixels\""), std::string::npos) << "the file is named, its pixels are not copied";
  ExpectRoundTrip(*load.document, folder_);
  // Written text loaded from elsewhere names the image relative to the folder it is given.
  EXPECT_EQ(ImageOf(*LoadDocumentText(written, folder_).document), image);
}

TEST_F(RasterImageFiles, BadImagesAreRefusedWithFileNamePathAndReason) {
  // Half of a valid JPEG still starts like one, so the loader gets past recognising the format and
  // reports the early end; the two bytes of notes.txt fail at that recognition instead.
  testing::FileBytes truncated = testing::EncodeJpeg(SmallJpeg());
  truncated.resize(truncated.size() / 2);
  testing::WriteFile(folder_ / "images" / "cut.jpg", truncated);
  testing::WriteFile(folder_ / "images" / "notes.txt", {'h', 'i'});
  const struct {
    const char* raster;
    const char* expected;
  } cases[] = {
      {R"({"kind": "raster", "image": "images/missing.png"})",
       R"(layers[0].art[0].image: "images/missing.png": cannot be opened)"},
      {R"({"kind": "raster", "image": "images/cut.jpg"})",
       R"(layers[0].art[0].image: "images/cut.jpg": the file ends too early)"},
      {R"({"kind": "raster", "image": "images/notes.txt"})",
       R"(layers[0].art[0].image: "images/notes.txt": not a PNG or JPEG image)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raster);
    const std::filesystem::path file = WriteDocument(c.raster);
    const DocumentLoad load = LoadDocumentFile(file);
    EXPECT_EQ(load.document, nullptr);
    // The generic form has forward slashes on every platform. In C++20 it is a char8_t string,
    // which does not convert to std::string, hence the copy by iterators below.
    const std::u8string name = file.generic_u8string();
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // message begins with the document's file name.
    EXPECT_EQ(load.error.rfind(std::string(name.begin(), name.end()) + ": ", 0), 0u) << load.error;
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
  }
}

#if defined(ZELTA_TEST_PNG)
// The document's pixel limit holds for copies as well: they share their pixels, but the
// written document holds each of them.
TEST_F(RasterImageFiles, CopiesCountAgainstTheDocumentsPixelLimit) {
  testing::PngImage png;
  png.width = 8192;
  png.height = 4096;  // kMaxImagePixels, the document's limit is twice that
  png.colorType = 0;
  png.bitDepth = 1;
  // At one bit a pixel a row takes 8192 / 8 = 1024 bytes, so an image of 33554432 pixels needs
  // just 4 MiB here.
  png.rows.assign(static_cast<std::size_t>(png.width / 8) * static_cast<std::size_t>(png.height), 0x0F);
  testing::WriteFile(folder_ / "images" / "big.png", testing::EncodePng(png));
  DocumentLoad load = LoadDocumentFile(WriteDocument(R"({"kind": "raster", "image": "images/big.png"})"));
  ASSERT_NE(load.document, nullptr) << load.error;
  Document& document = *load.document;
  EXPECT_EQ(document.RasterPixelTotal(), kMaxImagePixels);
  Art& raster = *document.FirstInDocumentOrder();
  Art* copy = nullptr;
  // The copy brings the total to 2 x 33554432 = 67108864, exactly the limit, so reaching the limit
  // is still allowed.
  ASSERT_EQ(document.DuplicateArt(raster, platform::kPlaceBelow, raster, &copy), platform::kNoError);
  EXPECT_EQ(copy->raster.image, raster.raster.image) << "the copy shares the pixels";
  EXPECT_EQ(copy->raster.file, "images/big.png");
  Art* third = nullptr;
  // A third would make 100663296 pixels. The call fails, and the total checked next shows that the
  // refused copy was not counted.
  EXPECT_EQ(document.DuplicateArt(raster, platform::kPlaceBelow, raster, &third), platform::kOutOfMemoryError);
  EXPECT_EQ(document.RasterPixelTotal(), kMaxDocumentPixels);
  ExpectRoundTrip(document, folder_);

  // A third reference in a file is refused by the image's header, before it is decoded.
  const DocumentLoad three = LoadDocumentFile(WriteDocument(
      R"({"kind": "raster", "image": "images/big.png"}, {"kind": "raster", "image": "images/big.png"},)"
      R"( {"kind": "raster", "image": "images/big.png"})"));
  EXPECT_EQ(three.document, nullptr);
  EXPECT_NE(three.error.find("layers[0].art[2].image: \"images/big.png\": the image's 33554432 pixels would "
                             "take the document beyond its 67108864 pixels"),
            std::string::npos)
      << three.error;

  // The copy pointer must not be used after this; the original and its image stay, so one image's
  // worth of pixels remains.
  document.DisposeArt(*copy);
  EXPECT_EQ(document.RasterPixelTotal(), kMaxImagePixels) << "disposed art gives its pixels back";
}
#endif

TEST(RasterArtFiles, MalformedRastersAreRefusedWithPathAndReason) {
  // Limits are tried just outside their ends, such as width -1 and 100001 for 0 to 100000. Row
  // indices count from 0 but bytes within a row from 1, so "zz" is byte 1 of rows[0]. The last
  // case keeps each value within its own limit: 1000 times a width of 801 reaches 801000 points,
  // beyond 800000, even though the image has no rows.
  const struct {
    const char* raster;
    const char* expected;
  } cases[] = {
      {R"({"kind": "raster", "image": "a.png", "pixels": {}})",
       R"(layers[0].art[0]: raster art takes "image" or "pixels", not both)"},
      {R"({"kind": "raster", "image": ""})", "layers[0].art[0].image: must not be empty"},
      {R"({"kind": "raster", "image": 5})", "layers[0].art[0].image: must be a string"},
      {R"({"kind": "raster", "photo": "a.png"})", R"(layers[0].art[0]: unknown key "photo")"},
      {R"({"kind": "raster", "pixels": {"colors": "cmyk", "width": 1, "rows": []}})",
       R"(layers[0].art[0].pixels.colors: unknown pixel colours "cmyk")"},
      {R"({"kind": "raster", "pixels": {"colors": "rgb", "rows": []}})",
       R"(layers[0].art[0].pixels: missing key "width")"},
      {R"({"kind": "raster", "pixels": {"colors": "rgb", "width": -1, "rows": []}})",
       "layers[0].art[0].pixels.width: must be an integer within 0 to 100000"},
      {R"({"kind": "raster", "pixels": {"colors": "rgb", "width": 1.5, "rows": []}})",
       "layers[0].art[0].pixels.width: must be an integer"},
      {R"({"kind": "raster", "pixels": {"colors": "rgb", "width": 1, "rows": ["ff0000", "ff00"]}})",
       "layers[0].art[0].pixels.rows[1]: 2 bytes where 1 rgb pixels need 3"},
      {R"({"kind": "raster", "pixels": {"colors": "grey", "width": 1, "rows": ["zz"]}})",
       "layers[0].art[0].pixels.rows[0]: byte 1 is not two hex digits"},
      {R"({"kind": "raster", "pixels": {"colors": "grey", "width": 1, "rows": "00"}})",
       "layers[0].art[0].pixels.rows: must be an array"},
      {R"({"kind": "raster", "pixels": {"colors": "grey", "width": 1, "rows": [0]}})",
       "layers[0].art[0].pixels.rows[0]: must be a string"},
      {R"({"kind": "raster", "pixels": {"colors": "grey", "width": 100001, "rows": []}})",
       "layers[0].art[0].pixels.width: must be an integer within 0 to 100000"},
      {R"({"kind": "raster", "matrix": [1, 0, 0, 1]})",
       "layers[0].art[0].matrix: must be an array [a, b, c, d, tx, ty]"},
      {R"({"kind": "raster", "matrix": [1, 0, 0, "1", 0, 0]})", "layers[0].art[0].matrix[3]: must be a number"},
      {R"({"kind": "raster", "matrix": [1001, 0, 0, 1, 0, 0]})",
       "layers[0].art[0].matrix: a, b, c and d must lie within -1000 to 1000"},
      {R"({"kind": "raster", "matrix": [1, 0, 0, 1, 900000, 0]})",
       "layers[0].art[0].matrix: tx and ty must lie within -800000 to 800000"},
      {R"({"kind": "raster", "matrix": [1000, 0, 0, -1, 0, 0], "pixels": {"colors": "grey", "width": 801, "rows": []}})",
       "layers[0].art[0].matrix: the image would reach beyond 800000 points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raster);
    const DocumentLoad load = LoadDocumentText(WithRaster(c.raster));
    EXPECT_EQ(load.document, nullptr);
    // A substring match, because an expected text may be just the beginning of the full message.
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
  }
}

TEST(RasterArtModel, CopiesShareThePixelsAndTheMatrixIsTheirOwn) {
  DocumentLoad load = LoadDocumentText(WithRaster(
      R"({"kind": "group", "art": [{"kind": "raster", "name": "r", "matrix": [1, 0, 0, -1, 5, 6],)"
      R"( "pixels": {"colors": "rgb", "width": 1, "rows": ["102030"]}}]})"));
  ASSERT_NE(load.document, nullptr) << load.error;
  Document& document = *load.document;
  // A group comes before its children in document order, so this is the group and not the raster
  // inside it.
  Art& group = *document.FirstInDocumentOrder();
  Art* copy = nullptr;
  ASSERT_EQ(document.DuplicateArt(group, platform::kPlaceBelow, group, &copy), platform::kNoError);
  const Art& original = *FindNamedArt(document, "r");
  Art& copied = *copy->firstChild;
  EXPECT_EQ(copied.raster.image, original.raster.image);
  copied.raster.matrix.tx = 50;
  // Also shows that the lookup by name found the original: had it returned the copied child, tx
  // would read 50 here.
  EXPECT_EQ(original.raster.matrix.tx, 5.0f);
  // One shared pixel, held by two rasters, counts twice.
  EXPECT_EQ(document.RasterPixelTotal(), 2u);
  EXPECT_EQ(document.SetRasterImage(group, original.raster.image, ""), platform::kBadParameterError)
      << "only raster art holds pixels";
}

}  // namespace
}  // namespace zelta::host
