// Bitmap tags against the bare compression libraries on the same 2048 x 2048 image: the
// writer's own cost (byte reordering, row building, draining into the tag stream and file
// buffers) shows as the ratio of the two medians, printed after the runs.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/discarding_jpeg_destination.h"
#include "bench/support/null_sink.h"
#include "bench/support/ratio_reporter.h"
#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/file_sink.h"
#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {
namespace {

// At four bytes a pixel the image holds 2048 * 2048 * 4 = 16,777,216 bytes.
constexpr std::int32_t kSide = 2048;
constexpr std::int32_t kJpegQuality = 45;

// Smooth gradients with a little fixed pseudo-random noise: compressible, not trivially so.
const BitmapBuffer& Image() {
  // Built once, on the first call, and shared by the benchmarks; each asks for it before its timed
  // loop.
  static BitmapBuffer image = [] {
    BitmapBuffer buffer;
    if (!buffer.Init(PixelFormat::Argb32, kSide, kSide, nullptr)) std::abort();
    std::uint32_t noise = 12345;
    for (std::int32_t y = 0; y < kSide; ++y) {
      std::uint8_t* pixel = buffer.pixels.get() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.rowBytes);
      for (std::int32_t x = 0; x < kSide; ++x, pixel += 4) {
        // The fixed seed and the unsigned wrap-around give the same noise in every run, so results
        // stay comparable.
        noise = noise * 1103515245u + 12345u;
        // Takes bits 16 to 18, a jitter of 0 to 7, because the lowest bits of such a generator
        // repeat after very few steps.
        const auto jitter = static_cast<std::int32_t>((noise >> 16) & 7);
        // The mask wraps at the far edge: x = 2047 gives 255, and with a jitter of 7 the sum 262
        // is stored as 6.
        pixel[0] = static_cast<std::uint8_t>((x / 8 + jitter) & 0xFF);
        pixel[1] = static_cast<std::uint8_t>((y / 8 + jitter) & 0xFF);
        pixel[2] = static_cast<std::uint8_t>(((x + y) / 16 + jitter) & 0xFF);
        pixel[3] = 0xFF;
      }
    }
    return buffer;
  }();
  return image;
}

// The static object behind Image() is not itself const, which is what makes writing through this
// cast defined.
BitmapBuffer& MutableImage() { return const_cast<BitmapBuffer&>(Image()); }

// Each iteration times a whole movie, from Open to Close; only the writer's construction stays
// outside the loop.
void BM_LosslessBitmapTag(benchmark::State& state) {
  BitmapBuffer& image = MutableImage();
  MovieWriter writer(OpenNullSink);
  for (auto _ : state) {
    writer.Open("null");
    writer.WriteLosslessBitmap(1, image, false);
    writer.Finish();
    writer.Close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(image.PixelByteCount()));
}

void BM_ZlibCompress2(benchmark::State& state) {
  const BitmapBuffer& image = Image();
  // The same bytes the tag compresses: alpha, red, green, blue.
  std::vector<std::uint8_t> argb(image.pixels.get(), image.pixels.get() + image.PixelByteCount());
  // Reorders a copy before the loop, so the shared image stays as it was and the reference is not
  // charged for the reordering.
  SwapPixelBytes(argb.data(), argb.size(), PixelFormat::Argb32);
  // compressBound is the worst case for this input, so the output always fits.
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(argb.size())));
  uLongf packedSize = 0;
  for (auto _ : state) {
    // compress2 replaces the capacity with the size it wrote, so it has to be set again before
    // each pass.
    packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, argb.data(), static_cast<uLong>(argb.size()), 9);
    benchmark::DoNotOptimize(packed.data());
  }
  // Every pass compresses the same bytes, so the last size stands for them all.
  state.counters["compressed_bytes"] = static_cast<double>(packedSize);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(argb.size()));
}

void BM_JpegBitmapTag(benchmark::State& state) {
  const BitmapBuffer& image = Image();
  MovieWriter writer(OpenNullSink);
  for (auto _ : state) {
    writer.Open("null");
    writer.WriteJpegBitmap(1, image, kJpegQuality, false);
    writer.Finish();
    writer.Close();
  }
}

void BM_LibjpegDirect(benchmark::State& state) {
  const BitmapBuffer& image = Image();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
  // The rows are converted to RGB ahead of the loop, leaving only the library's own work in the
  // timing.
  for (std::int32_t y = 0; y < kSide; ++y)
    image.ReadRgbRow(y, rgb.data() + static_cast<std::size_t>(y) * kSide * 3);
  for (auto _ : state) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    DiscardingJpegDestination destination{};
    UseDiscardingDestination(compressor, destination);
    compressor.image_width = kSide;
    compressor.image_height = kSide;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // that is set afterwards.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, kJpegQuality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (compressor.next_scanline < compressor.image_height) {
      JSAMPROW row = rgb.data() + static_cast<std::size_t>(compressor.next_scanline) * kSide * 3;
      jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
  }
}

// Each repetition is short; the ratio takes the median of many, interleaved with the
// reference's (bench/support/ratio_reporter.h).
BENCHMARK(BM_LosslessBitmapTag)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
// UseRealTime sizes the runs by wall clock, the same clock the ratios are taken from.
BENCHMARK(BM_ZlibCompress2)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_JpegBitmapTag)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_LibjpegDirect)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

// Four benchmarks of 15 repetitions at 0.5 s each take about 30 s or more.
constexpr int kRepetitions = 15;
// The names must match the registered functions exactly, since a ratio whose name is not found is
// silently left out. A target of 1.05 allows the tag 5% more time than the bare library.
constexpr bench::Ratio kRatios[] = {
    {"lossless", "BM_LosslessBitmapTag", "BM_ZlibCompress2", 1.05},
    {"jpeg", "BM_JpegBitmapTag", "BM_LibjpegDirect", 1.15},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
