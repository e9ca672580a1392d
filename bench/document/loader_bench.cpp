// Loading a 30 MB document: the loader (compact tree, JSON paths made only for messages)
// against the loader it replaced (an nlohmann::json tree, a path string for every value
// read), and a bare nlohmann parse of the same text for scale; each with the document as the
// host writes it (indented) and without white space (mostly numbers). After the runs it
// prints each one's median time, the speed-ups, and the peak heap of one load of each,
// measured apart from the timed runs (the text, which every load reads in place, is not
// counted).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/document/large_document.h"
#include "bench/document/nlohmann_loader.h"
#include "host/document/document_loader.h"
#include "host/document/document_writer.h"

namespace {

// Heap in use and its peak, counted only while a measurement asks for it. Signed: a block
// made before the count began may be released during it.
bool gCounting = false;
std::int64_t gLive = 0;
std::int64_t gPeak = 0;

void* Allocate(std::size_t size) noexcept {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr && gCounting) {
    gLive += static_cast<std::int64_t>(malloc_usable_size(block));
    gPeak = std::max(gPeak, gLive);
  }
  return block;
}

void Release(void* block) noexcept {
  if (block != nullptr && gCounting) gLive -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace zelta::host {
namespace {

constexpr std::size_t kDocumentBytes = 31'000'000;

struct Form {
  TextForm form;
  const char* name;
};
constexpr Form kForms[] = {{TextForm::kIndented, "indented"}, {TextForm::kUnindented, "unindented"}};

const std::string& Text(std::size_t form) {
  static const std::string texts[] = {LargeDocumentText(kDocumentBytes, kForms[0].form),
                                      LargeDocumentText(kDocumentBytes, kForms[1].form)};
  return texts[form];
}

using Loader = DocumentLoad (*)(std::string_view);

DocumentLoad LoadWithoutImages(std::string_view text) { return LoadDocumentText(text); }

DocumentLoad ParseOnly(std::string_view text) {
  benchmark::DoNotOptimize(nlohmann::json::parse(text));
  return {};
}

struct Contender {
  const char* benchmark;
  const char* label;
  Loader load;
};

const Contender kContenders[] = {
    {"BM_LoadDocument", "loader (compact tree)", LoadWithoutImages},
    {"BM_LoadDocumentBefore", "loader before (nlohmann tree)", nlohmann_loader::LoadDocumentText},
    {"BM_ParseNlohmann", "bare nlohmann parse", ParseOnly},
};

void RunLoad(benchmark::State& state, Loader load) {
  const std::string& text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    DocumentLoad loaded = load(text);
    benchmark::DoNotOptimize(loaded.document.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_LoadDocument(benchmark::State& state) { RunLoad(state, kContenders[0].load); }
void BM_LoadDocumentBefore(benchmark::State& state) { RunLoad(state, kContenders[1].load); }
void BM_ParseNlohmann(benchmark::State& state) { RunLoad(state, kContenders[2].load); }

void Configure(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("form")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
      ->MinTime(1.0)->Repetitions(3);
}
BENCHMARK(BM_LoadDocument)->Apply(Configure);
BENCHMARK(BM_LoadDocumentBefore)->Apply(Configure);
BENCHMARK(BM_ParseNlohmann)->Apply(Configure);

// The peak heap of one load, the document it makes included.
double PeakHeapMiB(Loader load, std::size_t form) {
  gLive = gPeak = 0;
  gCounting = true;
  {
    DocumentLoad loaded = load(Text(form));
    benchmark::DoNotOptimize(loaded.document.get());
  }
  gCounting = false;
  return static_cast<double>(gPeak) / (1024.0 * 1024.0);
}

// Keeps the time of every repetition, so that the medians decide, not the aggregates.
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.function_name + "/" + run.run_name.args].push_back(
            run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }

  // Milliseconds, or a negative number when the benchmark did not run.
  double Median(const std::string& name, std::size_t form) const {
    const auto found = times_.find(name + "/form:" + std::to_string(form));
    if (found == times_.end() || found->second.empty()) return -1.0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

// Both loaders make the same document, and it writes back to the very text.
bool SameDocuments(std::size_t form) {
  const DocumentLoad ours = LoadDocumentText(Text(form));
  const DocumentLoad before = nlohmann_loader::LoadDocumentText(Text(form));
  if (ours.document == nullptr || before.document == nullptr) {
    std::fprintf(stderr, "the document was refused: %s / %s\n", ours.error.c_str(),
                 before.error.c_str());
    return false;
  }
  const std::string written = WrittenDocument(*ours.document, kForms[form].form);
  return written == Text(form) && WrittenDocument(*before.document, kForms[form].form) == written;
}

void PrintSummary(const MedianReporter& reporter, std::size_t form) {
  std::printf("\n%s document, %.1f MB%32s %14s\n", kForms[form].name,
              static_cast<double>(Text(form).size()) / 1e6, "median time", "peak heap");
  double times[3] = {};
  double peaks[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const Contender& contender = kContenders[i];
    times[i] = reporter.Median(contender.benchmark, form);
    peaks[i] = PeakHeapMiB(contender.load, form);
    if (times[i] < 0)
      std::printf("  %-46s %14s %10.1f MiB\n", contender.label, "-", peaks[i]);
    else
      std::printf("  %-46s %11.1f ms %10.1f MiB\n", contender.label, times[i], peaks[i]);
  }
  if (times[0] > 0 && times[1] > 0) {
    const double speedUp = times[1] / times[0];
    std::printf("  speed-up against the loader before: %.2fx (target >= 4)%s\n", speedUp,
                speedUp >= 4.0 ? "" : "  BELOW TARGET");
  }
  if (times[0] > 0 && times[2] > 0)
    std::printf("  speed-up against the bare nlohmann parse: %.2fx\n", times[2] / times[0]);
  const double heapRatio = peaks[0] / peaks[1];
  std::printf("  peak heap against the loader before: %.2f (target <= 1)%s\n", heapRatio,
              heapRatio <= 1.0 ? "" : "  ABOVE TARGET");
}

}  // namespace
}  // namespace zelta::host

int main(int argc, char** argv) {
  using namespace zelta::host;
  // Repetitions take turns with the other benchmarks', so that a busy machine slows all alike.
  std::vector<char*> arguments(argv, argv + argc);
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaving);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  for (std::size_t form = 0; form < 2; ++form) {
    if (!SameDocuments(form)) {
      std::fprintf(stderr, "the loaders disagree about the %s document\n", kForms[form].name);
      return 1;
    }
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (std::size_t form = 0; form < 2; ++form) PrintSummary(reporter, form);
  benchmark::Shutdown();
  return 0;
}
