// Drawing a document of 10,000 paths at 1 pixel per point with the host's renderer, against
// exporting the same document through the plug-in. The export is a whole run of zelta-export
// (loading the document and the plug-in, the export, the movie written); the drawing starts
// from the loaded document and ends with the image, as the host's Rasterize service would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "bench/support/zelta_export_run.h"
#include "host/document/document_loader.h"
#include "host/render/document_renderer.h"

namespace zelta {
namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr double kCell = 8.0;  // points: the artboard is 800 x 800

// 10,000 paths on a grid: rounded quadrilaterals of two cubic and two straight sides,
// filled in a colour that changes across the grid, every third one stroked.
std::string TenThousandPaths() {
  std::string art;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const double x = column * kCell;
      const double y = row * kCell;
      const auto n = [](double v) { return std::to_string(v); };
      if (!art.empty()) art += ",\n";
      art += R"({"kind": "path", "closed": true, "segments": [)";
      art += "[" + n(x + 1) + ", " + n(y + 1) + "], ";
      art += R"({"anchor": [)" + n(x + 9) + ", " + n(y + 2) + R"(], "in": [)" + n(x + 5) + ", " + n(y - 1) +
             R"(], "out": [)" + n(x + 11) + ", " + n(y + 4) + "]}, ";
      art += "[" + n(x + 8) + ", " + n(y + 9) + "], ";
      art += R"({"anchor": [)" + n(x + 2) + ", " + n(y + 7) + R"(], "in": [)" + n(x + 5) + ", " + n(y + 10) +
             R"(], "out": [)" + n(x) + ", " + n(y + 5) + "]}]";
      art += R"(, "style": {"fill": {"color": {"kind": "rgb", "red": )" + n(column / 100.0) +
             R"(, "green": )" + n(row / 100.0) + R"(, "blue": 0.5}})";
      if ((row + column) % 3 == 0) {
        art += R"(, "stroke": {"color": {"kind": "grey", "grey": 0.8}, "width": 0.5})";
      }
      art += "}}";
    }
  }
  return R"({"version": 1, "artboard": {"width": 800, "height": 800}, "layers": [{"name": "Grid", "art": [)" +
         art + "]}]}";
}

const bench::ScratchFolder& Scratch() {
  static const bench::ScratchFolder folder("zelta-render-bench", "grid.json", TenThousandPaths());
  return folder;
}

bool RunZeltaExport(std::vector<std::string> arguments) {
  return bench::RunZeltaExport(ZELTA_EXPORT_PROGRAM, ZELTA_PLUGIN, Scratch(), std::move(arguments));
}

void BM_DrawTenThousandPaths(benchmark::State& state) {
  const host::DocumentLoad load = host::LoadDocumentFile(Scratch() / "grid.json");
  if (load.document == nullptr) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  const host::RenderArea area{0.0, 800.0, 800.0, 800.0};
  for (auto _ : state) {
    const host::RenderedImage image = host::RenderDocument(*load.document, area, 1.0, host::Backdrop::kWhite);
    if (image.image == nullptr) {
      state.SkipWithError(image.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(image.image.get());
  }
}

void BM_ExportTenThousandPaths(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunZeltaExport({Scratch() / "grid.json", "-o", Scratch() / "grid.zmv", "--size", "artboard"})) {
      state.SkipWithError("zelta-export failed");
      break;
    }
  }
}

BENCHMARK(BM_DrawTenThousandPaths)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_ExportTenThousandPaths)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

constexpr int kRepetitions = 7;
constexpr bench::Ratio kRatios[] = {
    {"draw / export", "BM_DrawTenThousandPaths", "BM_ExportTenThousandPaths", 1.0},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
