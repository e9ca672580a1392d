// The fixed cost of an export: zelta-export exporting an empty document (one layer, no art)
// against zelta-export showing the plug-in's About box. Both are whole runs of the program
// (loading the plug-in, starting it, the one message, shutting it down) with the same
// preference file, so the ratio is what the export adds: the options dialog, storing the
// options, and a movie of a header and nothing else. The scratch folder is made under the
// system's temporary folder (TMPDIR), whose disk decides what a flush of the preference file
// costs.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "bench/support/zelta_export_run.h"

namespace zelta {
namespace {

constexpr const char* kEmptyDocument = R"({"version": 1, "artboard": {"width": 612, "height": 792},
 "layers": [{"name": "Layer 1", "art": []}]})";

const bench::ScratchFolder& Scratch() {
  static const bench::ScratchFolder folder("zelta-export-bench", "empty.json", kEmptyDocument);
  return folder;
}

bool RunZeltaExport(std::vector<std::string> arguments) {
  return bench::RunZeltaExport(ZELTA_EXPORT_PROGRAM, ZELTA_PLUGIN, Scratch(), std::move(arguments));
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    if (!RunZeltaExport(arguments)) {
      state.SkipWithError("zelta-export failed");
      break;
    }
  }
}

// The usual export: the options of the last one, which the preference file holds already.
void BM_ExportEmptyDocument(benchmark::State& state) {
  Measure(state, {Scratch() / "empty.json", "-o", Scratch() / "empty.zmv"});
}

// Every export stores a changed option, so every one replaces the preference file.
void BM_ExportEmptyDocumentChangingAnOption(benchmark::State& state) {
  bool protect = false;
  for (auto _ : state) {
    protect = !protect;
    if (!RunZeltaExport({Scratch() / "empty.json", "-o", Scratch() / "empty.zmv",
                         protect ? "--protect" : "--no-protect"})) {
      state.SkipWithError("zelta-export failed");
      break;
    }
  }
}

void BM_About(benchmark::State& state) { Measure(state, {"--about"}); }

BENCHMARK(BM_ExportEmptyDocument)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_ExportEmptyDocumentChangingAnOption)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->UseRealTime();
BENCHMARK(BM_About)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

constexpr int kRepetitions = 9;
constexpr bench::Ratio kRatios[] = {
    {"export / about", "BM_ExportEmptyDocument", "BM_About", 2.0},
    {"export changing an option / about", "BM_ExportEmptyDocumentChangingAnOption", "BM_About",
     2.0},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
