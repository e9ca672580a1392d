/*
 * Runs the registered benchmarks and prints how two of them compare. The reporter sees each batch
 * of results, files its times under the function name in times_ and hands the batch on to the
 * console table. Once the library has finished, the runner asks the reporter for both medians of
 * each ratio and divides them, so the ratios appear below the table.
 */
#include "bench/support/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace zelta::bench {
namespace {

constexpr std::string_view kMedianRow = "median";

// Of an even count, the mean of the middle two, as the library computes it.
double Median(std::vector<double> values) {
  // Sorts its own copy, so the stored repetitions keep their order. The values must not be empty,
  // which MedianSeconds checks first.
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
  // The adjusted time is in the run's own unit and the multiplier is that unit's count per second:
  // 250 ms / 1000 gives 0.25 s.
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.3f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
  }
  return text;
}

// The character after the name must be '=' or the end, so a longer flag that merely starts the
// same does not match.
bool NamesAFlag(std::string_view argument, std::string_view flag) {
  return argument.starts_with(flag) &&
         (argument.size() == flag.size() || argument[flag.size()] == '=');
}

}  // namespace

RatioReporter::RatioReporter() : ConsoleReporter(OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // The function name leaves out suffixes such as "/real_time", so repetitions and aggregates of
    // one benchmark share an entry.
    Times& times = times_[run.run_name.function_name];
    if (run.run_type == Run::RT_Iteration) {
      times.repetitions.push_back(SecondsPerIteration(run));
    } else if (run.aggregate_name == kMedianRow) {
      times.medianRow = SecondsPerIteration(run);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> RatioReporter::MedianSeconds(const std::string& functionName) const {
  const auto found = times_.find(functionName);
  if (found == times_.end()) return std::nullopt;
  const Times& times = found->second;
  // The library's median serves only when the repetitions themselves were not reported.
  if (!times.repetitions.empty()) return Median(times.repetitions);
  return times.medianRow;
}

std::size_t RatioReporter::Repetitions(const std::string& functionName) const {
  const auto found = times_.find(functionName);
  return found == times_.end() ? 0 : found->second.repetitions.size();
}

int RunBenchmarksWithRatios(int argc, char** argv, int repetitions,
                            std::span<const Ratio> ratios) {
  bool ownRepetitions = false;
  bool ownInterleaving = false;
  for (int i = 1; i < argc; ++i) {
    ownRepetitions = ownRepetitions || NamesAFlag(argv[i], "--benchmark_repetitions");
    ownInterleaving =
        ownInterleaving || NamesAFlag(argv[i], "--benchmark_enable_random_interleaving");
  }
  std::string repetitionsFlag = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string interleavingFlag = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  // Inserted right after the program name. The array points into the local strings, which must
  // outlive Initialize.
  if (!ownRepetitions) arguments.insert(arguments.begin() + 1, repetitionsFlag.data());
  if (!ownInterleaving) arguments.insert(arguments.begin() + 1, interleavingFlag.data());
  // Counted before the closing null, which is not an argument.
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Ratio& ratio : ratios) {
    const auto ours = reporter.MedianSeconds(ratio.ours);
    const auto reference = reporter.MedianSeconds(ratio.reference);
    // A side that was filtered out or failed drops the ratio, and a zero reference is never
    // divided by.
    if (!ours || !reference || *reference <= 0) continue;
    const double value = *ours / *reference;
    const std::size_t seen =
        std::min(reporter.Repetitions(ratio.ours), reporter.Repetitions(ratio.reference));
    const std::string medians = seen == 0 ? "medians" : "medians of " + std::to_string(seen);
    std::printf("%s ratio: %.3f (%s: %s / %s; target <= %.2f)%s\n", ratio.label, value,
                medians.c_str(), Duration(*ours).c_str(), Duration(*reference).c_str(),
                ratio.target, value <= ratio.target ? "" : "  OVER TARGET");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace zelta::bench
