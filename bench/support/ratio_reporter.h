#pragma once
// Benchmarks that are judged against a reference: the ratio of two benchmarks' times, printed
// after the runs. Each benchmark runs in repetitions interleaved in random order with the
// others', so that a busy machine slows both sides of a ratio alike, and the ratio takes the
// median of each side's repetitions. (The library reports the repetitions and then the mean,
// median, deviation and coefficient of variation, all under the benchmark's function name.)
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelta::bench {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter();

  void ReportRuns(const std::vector<Run>& runs) override;

  // The median real time per iteration in seconds over the benchmark's repetitions; none when
  // it did not run (filtered out, or failed).
  std::optional<double> MedianSeconds(const std::string& functionName) const;
  // How many repetitions were seen; 0 when only the aggregates were reported.
  std::size_t Repetitions(const std::string& functionName) const;

 private:
  struct Times {
    std::vector<double> repetitions;     // seconds per iteration
    std::optional<double> medianRow;     // the library's own median, when reported
  };
  std::map<std::string, Times> times_;
};

struct Ratio {
  const char* label;
  const char* ours;       // function names of the benchmarks
  const char* reference;
  double target;          // ours / reference at most this
};

// The whole main() of a benchmark program: the library's flags from the command line, with
// `repetitions` interleaved repetitions unless it names its own (--benchmark_repetitions,
// --benchmark_enable_random_interleaving), then every ratio whose two benchmarks ran:
//   lossless ratio: 1.012 (medians of 10: 251.300 ms / 248.300 ms; target <= 1.05)
// Answers the exit status: 1 for unknown arguments, else 0 (a ratio over its target is
// marked, not fatal).
int RunBenchmarksWithRatios(int argc, char** argv, int repetitions, std::span<const Ratio> ratios);

}  // namespace zelta::bench
