// One 4096 x 4096 raster through the raster converter and the stand-in host's suites, against
// the bare compression libraries on the same pixels; a grey raster (one host colour
// conversion per pixel) against the RGB one; and the peak memory of the export.
//
// Each comparison times its two sides in turn within every iteration, the order alternating,
// so that a machine shared with other work slows both alike; the ratio printed after the runs
// is the median of the iterations' ratios.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/discarding_jpeg_destination.h"
#include "bench/support/null_sink.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/document.h"
#include "plugin/options/export_settings.h"
#include "plugin/raster/raster_to_bitmap_shape.h"
#include "plugin/shell/host_services.h"
#include "plugin/writer/file_sink.h"
#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {
namespace {

// Each benchmark opens a document built in memory, hands Compare two callables to time, and closes
// the document once the timings are done. Compare appends its results to a process-wide table
// keyed by the comparison's name, and main prints medians from that table after the runs, so the
// names in both places must match exactly. The document lives in the one HostSession instance,
// which is why opening and closing come in pairs around the handles' use. The memory report goes
// first with a document of its own, because a process's peak never falls again.
constexpr std::int32_t kSide = 4096;
constexpr std::int32_t kJpegQuality = 45;

// Smooth gradients with a little fixed pseudo-random noise: compressible, not trivially so.
std::shared_ptr<const host::RasterImage> MakeImage(host::RasterColors colors) {
  auto image = std::make_shared<host::RasterImage>();
  image->colors = colors;
  image->width = kSide;
  image->height = kSide;
  // The loop below fills this buffer through one running pointer, so it relies on rows of exactly
  // width times channels bytes with no padding.
  image->samples.resize(image->RowSize() * kSide);
  const int channels = host::ChannelCount(colors);
  std::uint32_t noise = 12345;
  std::uint8_t* sample = image->samples.data();
  for (std::int32_t y = 0; y < kSide; ++y) {
    for (std::int32_t x = 0; x < kSide; ++x) {
      // Unsigned arithmetic wraps, so the sequence is the same in every run. It advances once per
      // pixel whatever the channel count, so a one-channel grey image holds the same bytes as the
      // red channel of the RGB one.
      noise = noise * 1103515245u + 12345u;
      const auto jitter = static_cast<std::int32_t>((noise >> 16) & 7);
      // The mask wraps values that the jitter pushes past 255: at x = 4095 with jitter 7, 255 + 7
      // = 262 becomes 6.
      const std::uint8_t values[3] = {static_cast<std::uint8_t>((x / 16 + jitter) & 0xFF),
                                      static_cast<std::uint8_t>((y / 16 + jitter) & 0xFF),
                                      static_cast<std::uint8_t>(((x + y) / 32 + jitter) & 0xFF)};
      for (int c = 0; c < channels; ++c) *sample++ = values[c];
    }
  }
  return image;
}

// A document holding an RGB and a grey raster, 1 point per pixel, opened in the host.
struct OpenRasters {
  // Shared with the RGB art, so the library side of a comparison reads the very pixels the export
  // does.
  std::shared_ptr<const host::RasterImage> rgbImage;
  platform::ArtHandle rgb = nullptr;
  platform::ArtHandle grey = nullptr;
};

OpenRasters OpenDocument() {
  auto document = std::make_unique<host::Document>();
  host::Layer* layer = document->AddLayer();
  OpenRasters open;
  open.rgbImage = MakeImage(host::RasterColors::kRgb);
  for (const bool grey : {false, true}) {
    host::Art* art = nullptr;
    document->AppendArt(*layer, platform::kArtTypeRaster, &art);
    document->SetRasterImage(*art, grey ? MakeImage(host::RasterColors::kGrey) : open.rgbImage, "");
    // The -1 flips the rows and kSide lifts them back: row 0 lands at height 4096 and the image's
    // lower edge at 0.
    art->raster.matrix = {1, 0, 0, -1, 0, kSide};
    (grey ? open.grey : open.rgb) = art;
  }
  // Moving the pointer hands over ownership without relocating the document, so the art handles
  // gathered above still point at its art.
  host::HostSession::Instance().OpenDocument(std::move(document));
  return open;
}

ExportSettings Settings(BitmapCompression compression) {
  ExportSettings settings{};
  settings.bitmapCompression = compression;
  settings.jpegQuality = kJpegQuality;
  return settings;
}

// The converter as the walk calls it, with the host's suites in its slots.
void ExportOnce(platform::ArtHandle art, BitmapCompression compression) {
  host::HostSession& session = host::HostSession::Instance();
  // Acquiring and releasing the suites happens inside the timed call, so their cost counts towards
  // the export. A failure aborts the program, since an export cut short would otherwise enter the
  // ratios as a fast one.
  if (AcquireHostServices(host::BasicSuiteTable()) != 0) std::abort();
  platform::HostRect bounds{};
  host::ArtSuiteTable().GetArtBounds(art, &bounds);
  MovieWriter writer(OpenNullSink);
  writer.Open("null");
  // Fresh locals on each call, so every export starts from the same id and depth.
  std::int32_t characterId = 0;
  std::int32_t depth = 16384;
  if (RasterToBitmapShape(art, writer, Settings(compression), characterId, depth, 0, bounds, 0, kSide * 20) != 0)
    std::abort();
  writer.Finish();
  writer.Close();
  ReleaseHostServices(host::BasicSuiteTable());
  session.Gate().Reset();  // the per-operation counts would only grow
}

// The 32-bit pixel bytes the lossless tag compresses: alpha, red, green, blue.
std::vector<std::uint8_t> ArgbBytes(const host::RasterImage& image) {
  // Widening the first factor makes the whole product size_t arithmetic; here it is 67,108,864
  // bytes.
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(kSide) * kSide * 4);
  // Four bytes out for three in: pixel 1 fills argb[4..7] from samples[3..5]. The image must
  // therefore be RGB with unpadded rows; a grey one would be read past its end.
  for (std::size_t i = 0, j = 0; i < argb.size(); i += 4, j += 3) {
    argb[i] = 0xFF;
    argb[i + 1] = image.samples[j];
    argb[i + 2] = image.samples[j + 1];
    argb[i + 3] = image.samples[j + 2];
  }
  return argb;
}

void ZlibCompress2(const std::vector<std::uint8_t>& argb, std::vector<std::uint8_t>& packed) {
  // compress2 takes the capacity here and overwrites it with the compressed length. Starting again
  // from packed.size() lets the caller reuse one buffer across iterations, provided it was sized
  // with compressBound.
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &packedSize, argb.data(), static_cast<uLong>(argb.size()), 9);
  benchmark::DoNotOptimize(packed.data());
}

// The RGB rows straight into libjpeg at the same quality.
void LibjpegDirect(const host::RasterImage& image) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The destination comes after, because creation clears the rest of the struct.
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  DiscardingJpegDestination destination{};
  UseDiscardingDestination(compressor, destination);
  compressor.image_width = kSide;
  compressor.image_height = kSide;
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  // Reads in_color_space, so that must be set first, and resets the quality, so jpeg_set_quality
  // must follow.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kJpegQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < compressor.image_height) {
    // libjpeg's row type is not const, though compression just reads the samples.
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPLE*>(image.Row(static_cast<std::int32_t>(compressor.next_scanline)));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
}

// Per comparison: the two sides' times and their ratio, one of each per iteration.
struct Comparison {
  // The three vectors run in parallel: ratios[i] is ours[i] / reference[i]. Repeated runs of one
  // benchmark append to the same entry.
  std::vector<double> ours;
  std::vector<double> reference;
  std::vector<double> ratios;
};
std::map<std::string, Comparison>& Comparisons() {
  static std::map<std::string, Comparison> comparisons;
  return comparisons;
}

template <typename Function>
double Seconds(Function function) {
  const auto start = std::chrono::steady_clock::now();
  function();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Ours, typename Reference>
void Compare(benchmark::State& state, const char* name, Ours ours, Reference reference) {
  // A reference into a std::map stays valid when other entries are added.
  Comparison& comparison = Comparisons()[name];
  bool oursFirst = true;
  for (auto _ : state) {
    double mine = 0.0;
    double theirs = 0.0;
    if (oursFirst) {
      mine = Seconds(ours);
      theirs = Seconds(reference);
    } else {
      theirs = Seconds(reference);
      mine = Seconds(ours);
    }
    oursFirst = !oursFirst;
    comparison.ours.push_back(mine);
    comparison.reference.push_back(theirs);
    comparison.ratios.push_back(mine / theirs);
    // The iteration is reported as both sides together, which needs UseManualTime on the
    // registration. With 1.2 s against 1.0 s, the ratio is 1.2 and the reported time 2.2 s.
    state.SetIterationTime(mine + theirs);
  }
  // Shows the last iteration's ratio, not the median that PrintRatio gives. It needs at least one
  // iteration, which the fixed counts provide.
  state.counters["ratio"] = comparison.ratios.back();
}

void BM_LosslessAgainstZlib(benchmark::State& state) {
  const OpenRasters open = OpenDocument();
  // The ARGB bytes and output buffer are prepared outside Compare, so the zlib side is timed on
  // compression alone.
  const std::vector<std::uint8_t> argb = ArgbBytes(*open.rgbImage);
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(argb.size())));
  Compare(state, "lossless export against zlib compress2", [&] { ExportOnce(open.rgb, Lossless); },
          [&] { ZlibCompress2(argb, packed); });
  host::HostSession::Instance().CloseDocument();
}

void BM_JpegAgainstLibjpeg(benchmark::State& state) {
  const OpenRasters open = OpenDocument();
  Compare(state, "jpeg export against libjpeg", [&] { ExportOnce(open.rgb, Jpeg); },
          [&] { LibjpegDirect(*open.rgbImage); });
  host::HostSession::Instance().CloseDocument();
}

void BM_GreyAgainstRgbLossless(benchmark::State& state) {
  const OpenRasters open = OpenDocument();
  // Both sides are exports here; the RGB one stands as the reference.
  Compare(state, "grey lossless export against rgb lossless export", [&] { ExportOnce(open.grey, Lossless); },
          [&] { ExportOnce(open.rgb, Lossless); });
  host::HostSession::Instance().CloseDocument();
}

void BM_GreyAgainstRgbJpeg(benchmark::State& state) {
  const OpenRasters open = OpenDocument();
  Compare(state, "grey jpeg export against rgb jpeg export", [&] { ExportOnce(open.grey, Jpeg); },
          [&] { ExportOnce(open.rgb, Jpeg); });
  host::HostSession::Instance().CloseDocument();
}

// The iteration counts are even, so each side goes first equally often.
BENCHMARK(BM_LosslessAgainstZlib)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();
BENCHMARK(BM_JpegAgainstLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();
BENCHMARK(BM_GreyAgainstRgbLossless)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
BENCHMARK(BM_GreyAgainstRgbJpeg)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Takes a copy because it sorts, leaving the recorded order intact. For {1.3, 1.0, 1.2, 1.1} it
// averages 1.1 and 1.2 to 1.15. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRatio(const std::string& name, double target) {
  const auto found = Comparisons().find(name);
  // A comparison left out by a benchmark filter has no entry and prints nothing.
  if (found == Comparisons().end() || found->second.ratios.empty()) return;
  const Comparison& c = found->second;
  // The median of the ratios need not equal the quotient of the printed times: 1, 2, 6 against 1,
  // 1, 4 gives ratios 1, 2, 1.5 and so 1.5, while the medians 2 and 1 would give 2.
  const double ratio = Median(c.ratios);
  std::printf("%s ratio: %.3f (median of %zu; %.1f ms against %.1f ms) (target <= %.2f)%s\n", name.c_str(), ratio,
              c.ratios.size(), Median(c.ours) * 1000, Median(c.reference) * 1000, target,
              ratio <= target ? "" : "  OVER TARGET");
}

// The process's peak resident memory so far (Linux), in bytes; 0 where it cannot be read.
std::uint64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The label is six characters long; stoull skips the blanks after it and stops at the unit. The
  // figure is in kB, so 2048 becomes 2,097,152 bytes.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// One export of each kind of the RGB raster in this fresh process, before any benchmark has
// taken memory: the rise of the peak over the process's start, the host's image included.
void ReportPeakMemory() {
  constexpr double kMiB = 1024.0 * 1024.0;
  const std::uint64_t start = PeakResidentBytes();
  auto document = std::make_unique<host::Document>();
  host::Layer* layer = document->AddLayer();
  host::Art* art = nullptr;
  document->AppendArt(*layer, platform::kArtTypeRaster, &art);
  // This extra reference keeps the image alive past CloseDocument, where its size is still read.
  const std::shared_ptr<const host::RasterImage> image = MakeImage(host::RasterColors::kRgb);
  document->SetRasterImage(*art, image, "");
  art->raster.matrix = {1, 0, 0, -1, 0, kSide};
  host::HostSession::Instance().OpenDocument(std::move(document));
  const std::uint64_t withImage = PeakResidentBytes();
  ExportOnce(art, Lossless);
  const std::uint64_t afterLossless = PeakResidentBytes();
  ExportOnce(art, Jpeg);
  // Being a high-water mark, this covers both exports, and exceeds the lossless figure just when
  // the JPEG export needed more at once.
  const std::uint64_t afterJpeg = PeakResidentBytes();
  host::HostSession::Instance().CloseDocument();
  const double imageSize = static_cast<double>(image->samples.size()) / kMiB;
  const double pixelBuffer = static_cast<double>(kSide) * kSide * 4 / kMiB;
  const double rise = static_cast<double>(afterJpeg - start) / kMiB;
  // With 48 MiB of RGB samples and a 64 MiB pixel buffer, the limit comes to 128 MiB.
  const double allowed = imageSize + pixelBuffer + 16.0;
  std::printf("peak memory: host image %.1f MiB, 32-bit pixel buffer %.1f MiB; peak above the process's start: "
              "%.1f MiB with the image, %.1f MiB after the lossless export, %.1f MiB after the JPEG export "
              "(allowed %.1f MiB)%s\n",
              imageSize, pixelBuffer, static_cast<double>(withImage - start) / kMiB,
              static_cast<double>(afterLossless - start) / kMiB, rise, allowed, rise <= allowed ? "" : "  OVER TARGET");
}

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelta::ReportPeakMemory();
  benchmark::RunSpecifiedBenchmarks();
  // A ratio over its target is marked in the printed line; the exit status stays 0.
  zelta::PrintRatio("lossless export against zlib compress2", 1.15);
  zelta::PrintRatio("jpeg export against libjpeg", 1.25);
  zelta::PrintRatio("grey lossless export against rgb lossless export", 1.5);
  zelta::PrintRatio("grey jpeg export against rgb jpeg export", 1.5);
  benchmark::Shutdown();
  return 0;
}
