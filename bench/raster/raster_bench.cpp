// One 4096 x 4096 raster through the raster converter and the stand-in host's suites, against
// the bare compression libraries on the same pixels; a grey raster (one host colour
// conversion per pixel) against the RGB one; and the peak memory of the export. The ratios
// and the memory figures are printed after the runs.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/document.h"
#include "plugin/options/export_settings.h"
#include "plugin/raster/raster_to_bitmap_shape.h"
#include "plugin/shell/host_services.h"
#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/file_sink.h"
#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {
namespace {

constexpr std::int32_t kSide = 4096;
constexpr std::int32_t kJpegQuality = 45;

// Discards everything, like a very fast disk.
class NullSink final : public FileSink {
 public:
  bool WriteAt(std::int64_t, const std::uint8_t*, std::size_t count) override {
    benchmark::DoNotOptimize(count);
    return true;
  }
  std::int64_t ReadAt(std::int64_t, std::uint8_t*, std::size_t) override { return 0; }
  std::int64_t Length() override { return 0; }
  bool Flush() override { return true; }
  bool Close() override { return true; }
};

std::unique_ptr<FileSink> OpenNullSink(const char*, const char*) { return std::make_unique<NullSink>(); }

// Smooth gradients with a little fixed pseudo-random noise: compressible, not trivially so.
std::shared_ptr<const host::RasterImage> MakeImage(host::RasterColors colors) {
  auto image = std::make_shared<host::RasterImage>();
  image->colors = colors;
  image->width = kSide;
  image->height = kSide;
  image->samples.resize(image->RowSize() * kSide);
  const int channels = host::ChannelCount(colors);
  std::uint32_t noise = 12345;
  std::uint8_t* sample = image->samples.data();
  for (std::int32_t y = 0; y < kSide; ++y) {
    for (std::int32_t x = 0; x < kSide; ++x) {
      noise = noise * 1103515245u + 12345u;
      const auto jitter = static_cast<std::int32_t>((noise >> 16) & 7);
      const std::uint8_t values[3] = {static_cast<std::uint8_t>((x / 16 + jitter) & 0xFF),
                                      static_cast<std::uint8_t>((y / 16 + jitter) & 0xFF),
                                      static_cast<std::uint8_t>(((x + y) / 32 + jitter) & 0xFF)};
      for (int c = 0; c < channels; ++c) *sample++ = values[c];
    }
  }
  return image;
}

// A document holding one raster, 1 point per pixel, opened in the host.
struct OpenRaster {
  std::shared_ptr<const host::RasterImage> image;
  platform::ArtHandle art = nullptr;
};

OpenRaster OpenDocumentWith(host::RasterColors colors) {
  auto document = std::make_unique<host::Document>();
  host::Layer* layer = document->AddLayer();
  host::Art* art = nullptr;
  document->AppendArt(*layer, platform::kArtTypeRaster, &art);
  OpenRaster open;
  open.image = MakeImage(colors);
  document->SetRasterImage(*art, open.image, "");
  art->raster.matrix = {1, 0, 0, -1, 0, kSide};
  open.art = art;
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
void ExportOnce(platform::ArtHandle art, const ExportSettings& settings) {
  host::HostSession& session = host::HostSession::Instance();
  if (AcquireHostServices(host::BasicSuiteTable()) != 0) std::abort();
  platform::HostRect bounds{};
  host::ArtSuiteTable().GetArtBounds(art, &bounds);
  MovieWriter writer(OpenNullSink);
  writer.Open("null");
  std::int32_t characterId = 0;
  std::int32_t depth = 16384;
  if (RasterToBitmapShape(art, writer, settings, characterId, depth, 0, bounds, 0, kSide * 20) != 0) std::abort();
  writer.Finish();
  writer.Close();
  ReleaseHostServices(host::BasicSuiteTable());
  session.Gate().Reset();  // the per-operation counts would only grow
}

void ExportBenchmark(benchmark::State& state, host::RasterColors colors, BitmapCompression compression) {
  const OpenRaster open = OpenDocumentWith(colors);
  for (auto _ : state) ExportOnce(open.art, Settings(compression));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
  host::HostSession::Instance().CloseDocument();
}

void BM_RgbRasterLossless(benchmark::State& state) { ExportBenchmark(state, host::RasterColors::kRgb, Lossless); }
void BM_GreyRasterLossless(benchmark::State& state) { ExportBenchmark(state, host::RasterColors::kGrey, Lossless); }
void BM_RgbRasterJpeg(benchmark::State& state) { ExportBenchmark(state, host::RasterColors::kRgb, Jpeg); }
void BM_GreyRasterJpeg(benchmark::State& state) { ExportBenchmark(state, host::RasterColors::kGrey, Jpeg); }

// The 32-bit pixel bytes the lossless tag compresses: alpha, red, green, blue.
std::vector<std::uint8_t> ArgbBytes(const host::RasterImage& image) {
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(kSide) * kSide * 4);
  for (std::size_t i = 0, j = 0; i < argb.size(); i += 4, j += 3) {
    argb[i] = 0xFF;
    argb[i + 1] = image.samples[j];
    argb[i + 2] = image.samples[j + 1];
    argb[i + 3] = image.samples[j + 2];
  }
  return argb;
}

void BM_ZlibCompress2(benchmark::State& state) {
  const std::vector<std::uint8_t> argb = ArgbBytes(*MakeImage(host::RasterColors::kRgb));
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(argb.size())));
  uLongf packedSize = 0;
  for (auto _ : state) {
    packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, argb.data(), static_cast<uLong>(argb.size()), 9);
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["compressed_bytes"] = static_cast<double>(packedSize);
}

struct DiscardingDestination {
  jpeg_destination_mgr manager;
  JOCTET buffer[512];
};

void ResetDestination(j_compress_ptr compressor) {
  auto* destination = reinterpret_cast<DiscardingDestination*>(compressor->dest);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
}

boolean DiscardBuffer(j_compress_ptr compressor) {
  ResetDestination(compressor);
  return TRUE;
}

void EndDiscarding(j_compress_ptr) {}

void BM_LibjpegDirect(benchmark::State& state) {
  const std::shared_ptr<const host::RasterImage> image = MakeImage(host::RasterColors::kRgb);
  for (auto _ : state) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    DiscardingDestination destination{};
    destination.manager.init_destination = ResetDestination;
    destination.manager.empty_output_buffer = DiscardBuffer;
    destination.manager.term_destination = EndDiscarding;
    compressor.dest = &destination.manager;
    compressor.image_width = kSide;
    compressor.image_height = kSide;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, kJpegQuality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
      JSAMPROW row = const_cast<JSAMPLE*>(image->Row(static_cast<std::int32_t>(compressor.next_scanline)));
      jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
  }
}

BENCHMARK(BM_RgbRasterLossless)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK(BM_ZlibCompress2)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK(BM_GreyRasterLossless)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK(BM_RgbRasterJpeg)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_LibjpegDirect)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_GreyRasterJpeg)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* label, const std::string& ours, const std::string& reference, double target) const {
    const auto mine = times_.find(ours);
    const auto theirs = times_.find(reference);
    if (mine == times_.end() || theirs == times_.end() || theirs->second <= 0) return;
    const double ratio = mine->second / theirs->second;
    std::printf("%s ratio: %.3f (target <= %.2f)%s\n", label, ratio, target, ratio <= target ? "" : "  OVER TARGET");
  }

 private:
  std::map<std::string, double> times_;
};

// The process's peak resident memory so far (Linux), in bytes; 0 where it cannot be read.
std::uint64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// One export of each kind in this fresh process, before any benchmark has taken memory: the
// rise of the peak over what the process held with the host's image alone.
void ReportPeakMemory() {
  constexpr double kMiB = 1024.0 * 1024.0;
  const std::uint64_t start = PeakResidentBytes();
  const OpenRaster open = OpenDocumentWith(host::RasterColors::kRgb);
  const std::uint64_t withImage = PeakResidentBytes();
  ExportOnce(open.art, Settings(Lossless));
  const std::uint64_t afterLossless = PeakResidentBytes();
  ExportOnce(open.art, Settings(Jpeg));
  const std::uint64_t afterJpeg = PeakResidentBytes();
  host::HostSession::Instance().CloseDocument();
  const double image = static_cast<double>(open.image->samples.size()) / kMiB;
  const double pixelBuffer = static_cast<double>(kSide) * kSide * 4 / kMiB;
  const double rise = static_cast<double>(afterJpeg - start) / kMiB;
  const double allowed = image + pixelBuffer + 16.0;
  std::printf("peak memory: host image %.1f MiB, 32-bit pixel buffer %.1f MiB; peak above the process's start: "
              "%.1f MiB with the image, %.1f MiB after the lossless export, %.1f MiB after the JPEG export "
              "(allowed %.1f MiB)%s\n",
              image, pixelBuffer, static_cast<double>(withImage - start) / kMiB,
              static_cast<double>(afterLossless - start) / kMiB, rise, allowed,
              rise <= allowed ? "" : "  OVER TARGET");
}

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelta::ReportPeakMemory();
  zelta::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("lossless", "BM_RgbRasterLossless", "BM_ZlibCompress2", 1.15);
  reporter.PrintRatio("jpeg", "BM_RgbRasterJpeg", "BM_LibjpegDirect", 1.25);
  reporter.PrintRatio("grey lossless against rgb lossless", "BM_GreyRasterLossless", "BM_RgbRasterLossless", 1.5);
  reporter.PrintRatio("grey jpeg against rgb jpeg", "BM_GreyRasterJpeg", "BM_RgbRasterJpeg", 1.5);
  benchmark::Shutdown();
  return 0;
}
