// Throughput of the cubic-to-quadratic approximation on the settings the path conversion
// uses (8 pieces, tolerance 10 in 1/128 point).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/vector/cubic_to_quads.h"
#include "plugin/vector/geometry_types.h"

namespace {

constexpr int kMaxPieces = 8;
constexpr std::int32_t kTolerance = 10;
constexpr std::size_t kSegmentCount = 4096;

std::int32_t Draw(std::mt19937& engine, std::int32_t range) {
  return static_cast<std::int32_t>(engine() % (2u * static_cast<std::uint32_t>(range) + 1u)) - range;
}

// Segments as a drawing on a 1000-point page would give them in 1/128 point: anchors
// anywhere on the page, handles from short to a third of the page.
std::vector<zelta::CubicCurve> MakeSegments() {
  std::mt19937 engine(20240611u);
  const std::int32_t page = 1000 * 128;
  std::vector<zelta::CubicCurve> segments;
  segments.reserve(kSegmentCount);
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    const std::int32_t handle = (i % 3 == 0) ? page / 3 : (i % 3 == 1) ? page / 30 : page / 300;
    const zelta::IntPoint p0{Draw(engine, page), Draw(engine, page)};
    const zelta::IntPoint p3{p0.x + Draw(engine, page / 10), p0.y + Draw(engine, page / 10)};
    segments.push_back(zelta::CubicCurve{p0,
                                         {p0.x + Draw(engine, handle), p0.y + Draw(engine, handle)},
                                         {p3.x + Draw(engine, handle), p3.y + Draw(engine, handle)},
                                         p3});
  }
  return segments;
}

void BM_CubicToQuads(benchmark::State& state) {
  const std::vector<zelta::CubicCurve> segments = MakeSegments();
  zelta::QuadCurve pieces[kMaxPieces];
  std::size_t next = 0;
  std::int64_t pieceCount = 0;
  for (auto _ : state) {
    pieceCount += zelta::CubicToQuads(segments[next], pieces, kMaxPieces, kTolerance);
    benchmark::DoNotOptimize(pieces);
    next = (next + 1) % segments.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["pieces_per_segment"] =
      benchmark::Counter(static_cast<double>(pieceCount) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CubicToQuads);

}  // namespace
