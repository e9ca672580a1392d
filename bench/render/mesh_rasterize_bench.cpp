// A gradient mesh of 1000 x 1000 points rasterized at 300 dpi through the Rasterize suite
// (art set, renderer in bands, RGB raster art) against Cairo alone painting the same mesh
// pattern into an image of the same size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>

#include "bench/support/ratio_reporter.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/render/mesh_pattern.h"
#include "host/render/rasterize_service.h"
#include "platform/error_codes.h"

namespace zelta {
namespace {

// In document units of 1/72 inch; at kDpi a side comes to 1000 * 300 / 72 = 4166.67 pixels.
constexpr double kSide = 1000.0;  // points
constexpr std::int32_t kPatches = 10;
constexpr float kDpi = 300.0f;

// Vertices on a regular grid with gently curved edges and colours varying over the grid.
host::MeshGrid BenchMesh() {
  host::MeshGrid mesh;
  mesh.columns = kPatches;
  mesh.rows = kPatches;
  const double step = kSide / kPatches;
  // Both loops include kPatches, since 10 patches in a line have 11 vertices: 121 in all, stored
  // row by row with i running fastest.
  for (std::int32_t j = 0; j <= kPatches; ++j) {
    for (std::int32_t i = 0; i <= kPatches; ++i) {
      host::MeshVertex vertex;
      const auto x = static_cast<float>(i * step);
      const auto y = static_cast<float>(j * step);
      // Sways between -12.5 and 12.5 points. At i = 1, j = 0 it is 12.5 * sin(1), about 10.5, so
      // the vertex at (100, 0) gets the row handles (133.3, 10.5) and (66.7, -10.5).
      const auto bend = static_cast<float>(step / 8 * std::sin(i + j));
      vertex.point = {x, y};
      vertex.color = platform::ThreeColor{static_cast<float>(i) / kPatches, static_cast<float>(j) / kPatches,
                                          static_cast<float>((i + j) % 3) / 2.0f};
      // The two handles of an axis mirror each other about the vertex, so neighbouring edges join
      // without a kink.
      const auto third = static_cast<float>(step / 3);
      vertex.tangents[host::MeshTangentIndex(0, 0)] = {x + third, y + bend};
      vertex.tangents[host::MeshTangentIndex(0, 1)] = {x - third, y - bend};
      vertex.tangents[host::MeshTangentIndex(1, 0)] = {x + bend, y + third};
      vertex.tangents[host::MeshTangentIndex(1, 1)] = {x - bend, y - third};
      mesh.vertices.push_back(vertex);
    }
  }
  return mesh;
}

// The callback Rasterize is given; it answers 1 on every call, whatever the two numbers are.
platform::HostBool ZELTA_CALL GoOn(std::int32_t, std::int32_t) { return 1; }

// The session is one object for the whole process and this function is entered anew for each
// repetition, so it resets the session before and after. Building the mesh and computing the
// bounds stay outside the timed loop.
void BM_RasterizeMesh(benchmark::State& state) {
  host::HostSession& session = host::HostSession::Instance();
  session.Reset();
  host::InstallRasterizeService();
  session.OpenDocument(std::make_unique<host::Document>());
  host::Document& document = *session.CurrentDocument();
  host::Layer& layer = *document.AddLayer();
  host::Art* mesh = nullptr;
  if (document.AppendArt(layer, platform::kArtTypeMesh, &mesh) != platform::kNoError) {
    state.SkipWithError("no mesh art");
    return;
  }
  mesh->mesh = BenchMesh();
  host::ArtSet* set = document.NewArtSet();
  set->members = {mesh};
  const platform::RasterizeSettings settings{0, kDpi, 4, 0};
  const platform::RasterizeSuite& suite = host::RasterizeSuiteTable();
  platform::HostRect bounds{};
  if (suite.ComputeArtBounds(set, &bounds, 0) != platform::kNoError) {
    state.SkipWithError("no bounds");
    return;
  }
  for (auto _ : state) {
    platform::ArtHandle raster = nullptr;
    if (suite.Rasterize(set, &settings, &bounds, platform::kPlaceAbove, mesh, &raster, GoOn) !=
        platform::kNoError) {
      state.SkipWithError("rasterizing failed");
      break;
    }
    benchmark::DoNotOptimize(raster);
    // Disposing of the raster is part of the measured time. Without it every pass would leave one
    // more raster in the document, and memory would grow with the number of iterations.
    document.DisposeArt(*document.FindArt(raster));
  }
  session.CloseDocument();
  session.Reset();
}

// The pattern, the image and the context are made anew in each pass, so their cost counts in the
// reference as well.
void BM_CairoPaintsMesh(benchmark::State& state) {
  const host::MeshGrid mesh = BenchMesh();
  const double scale = kDpi / 72.0;
  // Rounded up so that the last partial pixel is kept: 4166.67 becomes 4167, an image of about 69
  // MB at 4 bytes a pixel.
  const auto side = static_cast<int>(std::ceil(kSide * scale));
  for (auto _ : state) {
    host::CairoPattern pattern = host::MeshPattern(mesh);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* context = cairo_create(image);
    cairo_matrix_t pageToDevice;
    // Flips the y axis, as the page's y grows upwards and the image's downwards: y = 1000 lands on
    // device row 0 and y = 0 on 4166.67.
    cairo_matrix_init(&pageToDevice, scale, 0.0, 0.0, -scale, 0.0, kSide * scale);
    cairo_set_matrix(context, &pageToDevice);
    cairo_set_source(context, pattern.get());
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(image);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(image));
    cairo_surface_destroy(image);
  }
}

BENCHMARK(BM_RasterizeMesh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CairoPaintsMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kRepetitions = 7;
// The names must be those of the registered functions, because the medians are looked up by
// function name.
constexpr bench::Ratio kRatios[] = {
    {"rasterize mesh / cairo mesh", "BM_RasterizeMesh", "BM_CairoPaintsMesh", 1.5},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
