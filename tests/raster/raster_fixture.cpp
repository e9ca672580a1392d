/*
 * Runs a raster conversion between a fixed movie prologue and epilogue and hands back both the raw
 * bytes and the parsed movie. Convert looks the art up in the session's open document, so Open has
 * to come first. WriteMovie then calls the conversion as its body, closes the file and reads it
 * back for the parser. The host session is one shared instance, which is why SetUp resets it and
 * TearDown checks and clears it. PixelsOf turns the parsed bitmap into text that a test can
 * compare.
 */
#include "tests/raster/raster_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "host/core/suite_tables.h"
#include "host/document/document_loader.h"
#include "plugin/raster/raster_to_bitmap_shape.h"
#include "plugin/shell/host_services.h"
#include "plugin/writer/movie_writer.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::testing {
namespace {

// 200 points at 20 units a point give 4000 a side, the same value as kOriginY.
constexpr MovieRect kFrame{0, kArtboardSide * 20, 0, kArtboardSide * 20};

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  // An unreadable file gives an empty vector here, so the failure shows up later in the parser or
  // in a comparison.
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Header, background, body, frame, end: the driver's frame around the walk.
template <typename Body>
std::vector<std::uint8_t> WriteMovie(const std::filesystem::path& file, Body body) {
  {
    // The inner scope destroys the writer before ReadAll opens the file, so nothing it still holds
    // can be missing from the bytes.
    MovieWriter writer;
    EXPECT_EQ(writer.Open(file.string().c_str()), 0);
    writer.WriteHeader(3, 15, kFrame);
    writer.WriteBackground(Rgba{255, 255, 255, 255}, false);
    body(writer);
    writer.EndFrame();
    writer.WriteEnd();
    writer.Finish();
    writer.Close();
  }
  return ReadAll(file);
}

}  // namespace

std::string DocumentWith(const std::string& art) {
  // The art text goes in verbatim, so several objects need their own commas; an empty string gives
  // a layer without art.
  return R"({"version": 1, "artboard": {"width": 200, "height": 200}, "layers": [{"art": [)" + art + "]}]}";
}

ExportSettings LosslessSettings() {
  ExportSettings settings{};
  settings.bitmapCompression = Lossless;
  return settings;
}

ExportSettings JpegSettings(std::int32_t quality) {
  ExportSettings settings{};
  settings.bitmapCompression = Jpeg;
  settings.jpegQuality = quality;
  return settings;
}

void RasterConversionTest::SetUp() {
  Session().Reset();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  scratch_ = std::filesystem::temp_directory_path() /
             (std::string("zelta-raster-") + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(scratch_);
  std::filesystem::create_directories(scratch_);
}

void RasterConversionTest::TearDown() {
  // Counted before the document is closed and the session reset, since either could clear away the
  // evidence of a leak.
  EXPECT_EQ(Session().Blocks().LiveBlockCount(), 0u) << "blocks left by the conversion";
  Session().CloseDocument();
  Session().Reset();
  // With an error_code the removal reports failure without throwing, so a busy folder does not
  // fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

void RasterConversionTest::Open(const std::string& documentText, const std::filesystem::path& folder) {
  host::DocumentLoad load = host::LoadDocumentText(documentText, folder);
  ASSERT_NE(load.document, nullptr) << load.error;
  Session().OpenDocument(std::move(load.document));
}

platform::ArtHandle RasterConversionTest::Named(const std::string& name) {
  const host::Document& document = *Session().CurrentDocument();
  // With duplicate names the first in document order wins.
  for (host::Art* art = document.FirstInDocumentOrder(); art != nullptr; art = document.NextInDocumentOrder(*art))
    if (art->name == name) return art;
  ADD_FAILURE() << "no art named " << name;
  return nullptr;
}

Converted RasterConversionTest::Convert(const std::string& name, const ExportSettings& settings,
                                        const ConversionRun& run) {
  Converted converted;
  converted.characterId = run.characterId;
  converted.depth = run.depth;
  const platform::ArtHandle art = Named(name);
  EXPECT_EQ(AcquireHostServices(host::BasicSuiteTable()), 0);
  platform::HostRect bounds{};
  EXPECT_EQ(host::ArtSuiteTable().GetArtBounds(art, &bounds), 0);
  converted.bytes = WriteMovie(scratch_ / "movie.zmv", [&](MovieWriter& writer) {
    // The baseline is taken inside the body, after the bounds were read, so hostCalls and faultAt
    // count from the conversion's own first call.
    const std::uint64_t before = Session().CallCount();
    if (run.faultAt != 0) Session().ArmFault(run.faultAt, run.faultCode);
    converted.result = RasterToBitmapShape(art, writer, settings, converted.characterId, converted.depth,
                                           run.clipDepth, bounds, run.originX, run.originY);
    converted.hostCalls = Session().CallCount() - before;
    // The fault is asked about before DisarmFaults below.
    if (run.faultAt != 0 && Session().Gate().FaultFired()) converted.faultedOperation = Session().Gate().FaultedOperation();
    Session().DisarmFaults();
  });
  ReleaseHostServices(host::BasicSuiteTable());
  zmv::ParseOptions options;
  // PixelsOf needs the decoded pixels, which the parser is asked here to keep.
  options.keepPixels = true;
  zmv::ParseResult parsed = zmv::ParseMovie(converted.bytes, options);
  for (const zmv::Diagnostic& diagnostic : parsed.diagnostics)
    if (diagnostic.severity() == zmv::Severity::Error) ADD_FAILURE() << zmv::DescribeDiagnostic(diagnostic);
  converted.movie = std::move(parsed.movie);
  return converted;
}

std::vector<std::uint8_t> EmptyMovie() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zelta-raster-empty.zmv";
  std::vector<std::uint8_t> bytes = WriteMovie(file, [](MovieWriter&) {});
  std::filesystem::remove(file);
  return bytes;
}

std::string PixelsOf(const zmv::Movie& movie) {
  // Any other count yields text such as "(0 bitmaps)", so a comparison with pixels fails and shows
  // the count.
  if (movie.bitmaps.size() != 1) return "(" + std::to_string(movie.bitmaps.size()) + " bitmaps)";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  const std::vector<std::uint8_t>& pixels = movie.bitmaps[0].pixels;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // A new group starts at each fourth byte: 255, 0, 0, 255 becomes "#FF0000FF".
    if (i % 4 == 0) text += i == 0 ? "#" : " #";
    text += kDigits[pixels[i] >> 4];
    text += kDigits[pixels[i] & 15];
  }
  return text;
}

}  // namespace zelta::testing
