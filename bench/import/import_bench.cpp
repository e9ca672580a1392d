// Importing and exporting an SVG of 10,000 paths, against librsvg drawing the same SVG to a
// PNG at 1x. The export is a whole run of `zelta-export grid.svg -o grid.zmv`, which runs
// zelta-import as a child (librsvg into an in-memory PDF, MuPDF's interpreter over it, the
// document written, then loaded by zelta-export and exported); the reference is a whole run
// of `rsvg-convert grid.svg -o grid.png`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "bench/support/zelta_export_run.h"

namespace zelta {
namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;
constexpr int kCell = 8;  // pixels: the image is 800 x 800

std::string Hex(int red, int green, int blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red & 0xff, green & 0xff, blue & 0xff);
  return text;
}

// One cell's shape: mostly rounded quadrilaterals of two cubic and two straight sides, every
// seventh a lens of two elliptical arcs, every eleventh a quadratic drop.
std::string ShapeData(int row, int column) {
  const auto n = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  const double x = column * kCell;
  const double y = row * kCell;
  const int index = row * kColumns + column;
  if (index % 7 == 0) {
    return "M" + n(x + 1) + " " + n(y + 4) + " A3.5 2.5 0 0 1 " + n(x + 7) + " " + n(y + 4) + " A3.5 2.5 0 0 1 " +
           n(x + 1) + " " + n(y + 4) + "Z";
  }
  if (index % 11 == 0) {
    return "M" + n(x + 4) + " " + n(y + 1) + " Q" + n(x + 8) + " " + n(y + 6) + " " + n(x + 4) + " " + n(y + 7) +
           " Q" + n(x) + " " + n(y + 6) + " " + n(x + 4) + " " + n(y + 1) + "Z";
  }
  return "M" + n(x + 1) + " " + n(y + 1) + " C" + n(x + 5) + " " + n(y - 1) + " " + n(x + 9) + " " + n(y) + " " +
         n(x + 7) + " " + n(y + 2) + " L" + n(x + 7) + " " + n(y + 7) + " C" + n(x + 5) + " " + n(y + 8) + " " +
         n(x + 2) + " " + n(y + 8) + " " + n(x + 1) + " " + n(y + 6) + "Z";
}

// 10,000 paths on a grid, filled in a colour that changes across the grid, every third one
// stroked as well.
std::string TenThousandPaths() {
  std::string svg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="800" height="800" viewBox="0 0 800 800">
)";
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      svg += R"(<path d=")" + ShapeData(row, column) + R"(" fill=")" +
             Hex(column * 255 / (kColumns - 1), row * 255 / (kRows - 1), 128 + (row + column) % 128) + '"';
      if ((row + column) % 3 == 0) svg += R"( stroke=")" + Hex(40, 40, 40 + column) + R"(" stroke-width="0.5")";
      svg += "/>\n";
    }
  }
  return svg + "</svg>\n";
}

const bench::ScratchFolder& Scratch() {
  static const bench::ScratchFolder folder("zelta-import-bench", "grid.svg", TenThousandPaths());
  return folder;
}

void BM_ImportAndExportTenThousandPaths(benchmark::State& state) {
  for (auto _ : state) {
    if (!bench::RunZeltaExport(ZELTA_EXPORT_PROGRAM, ZELTA_PLUGIN, Scratch(),
                               {Scratch() / "grid.svg", "-o", Scratch() / "grid.zmv", "--size", "artboard"})) {
      state.SkipWithError("zelta-export failed");
      break;
    }
  }
}

void BM_RsvgConvertTenThousandPaths(benchmark::State& state) {
  if (std::string(ZELTA_RSVG_CONVERT).empty()) {
    state.SkipWithError("rsvg-convert was not found when the build was configured (Debian librsvg2-bin)");
    return;
  }
  for (auto _ : state) {
    if (!bench::RunProgram({ZELTA_RSVG_CONVERT, Scratch() / "grid.svg", "-o", Scratch() / "grid.png"})) {
      state.SkipWithError("rsvg-convert failed");
      break;
    }
  }
}

BENCHMARK(BM_ImportAndExportTenThousandPaths)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_RsvgConvertTenThousandPaths)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

constexpr int kRepetitions = 7;
constexpr bench::Ratio kRatios[] = {
    {"import and export / rsvg-convert", "BM_ImportAndExportTenThousandPaths", "BM_RsvgConvertTenThousandPaths",
     2.0},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
