// The fixed cost of an export: zelta-export exporting an empty document (one layer, no art)
// against zelta-export showing the plug-in's About box. Both are whole runs of the program
// (loading the plug-in, starting it, the one message, shutting it down) with the same
// preference file, so the ratio is what the export adds: the options dialog, storing the
// options, and a movie of a header and nothing else. The scratch folder is made under the
// system's temporary folder (TMPDIR), whose disk decides what a flush of the preference file
// costs.
#include <benchmark/benchmark.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/support/ratio_reporter.h"

extern char** environ;

namespace zelta {
namespace {

constexpr const char* kEmptyDocument = R"({"version": 1, "artboard": {"width": 612, "height": 792},
 "layers": [{"name": "Layer 1", "art": []}]})";

class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("zelta-export-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "empty.json", std::ios::binary) << kEmptyDocument;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

// Runs zelta-export with the real plug-in and the scratch preference file, its output
// discarded; false unless it ends with status 0.
bool RunZeltaExport(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {ZELTA_EXPORT_PROGRAM, "--plugin", ZELTA_PLUGIN, "--prefs",
                                       Scratch() / "preferences"});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
