// The times behind a benchmark's ratio: the median of its repetitions, whatever rows the
// library reports besides them and in whatever order.
#include "bench/support/ratio_reporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zelta::bench {
namespace {

using BenchmarkRun = benchmark::BenchmarkReporter::Run;

// One repetition of `iterations` iterations taking `milliseconds` each.
BenchmarkRun Repetition(const std::string& name, double milliseconds,
                        benchmark::IterationCount iterations = 4) {
  BenchmarkRun run;
  run.run_name.function_name = name;
  run.time_unit = benchmark::kMillisecond;
  run.iterations = iterations;
  // The library accumulates seconds over the whole run, so 9 ms at 4 iterations is stored as
  // 0.036. A reader that forgets to divide by the iterations comes out four times too high.
  run.real_accumulated_time = milliseconds / 1e3 * static_cast<double>(iterations);
  run.cpu_accumulated_time = run.real_accumulated_time;
  return run;
}

// An aggregate row as the library gives it: the statistic over the per-iteration times.
BenchmarkRun Aggregate(const std::string& name, const char* statistic, double value,
                       benchmark::StatisticUnit unit = benchmark::kTime) {
  // A single iteration makes the accumulated time equal to the statistic itself.
  BenchmarkRun run = Repetition(name, value, 1);
  run.run_type = BenchmarkRun::RT_Aggregate;
  run.aggregate_name = statistic;
  run.aggregate_unit = unit;
  return run;
}

class RatioReporterTest : public ::testing::Test {
 protected:
  // The reporter writes into shown_, which is declared before it and so outlives it.
  RatioReporterTest() {
    reporter_.SetOutputStream(&shown_);
    reporter_.SetErrorStream(&shown_);
  }
  std::ostringstream shown_;
  RatioReporter reporter_;
};

// The expected 5 ms differs from the mean and from the last row's value, so picking either would
// show. The count of 3 proves that aggregate rows are not taken for repetitions.
TEST_F(RatioReporterTest, TheMedianOfTheRepetitionsCountsNotTheLastAggregateRow) {
  // 9, 2, 5 ms: mean 5.33, median 5; then the library's rows, the coefficient of variation
  // last.
  reporter_.ReportRuns(
      {Repetition("BM_Ours", 9), Repetition("BM_Ours", 2), Repetition("BM_Ours", 5)});
  reporter_.ReportRuns({Aggregate("BM_Ours", "mean", 5.333), Aggregate("BM_Ours", "median", 5),
                        Aggregate("BM_Ours", "stddev", 3.51),
                        Aggregate("BM_Ours", "cv", 0.66, benchmark::kPercentage)});
  ASSERT_TRUE(reporter_.MedianSeconds("BM_Ours").has_value());
  EXPECT_DOUBLE_EQ(*reporter_.MedianSeconds("BM_Ours"), 0.005);
  EXPECT_EQ(reporter_.Repetitions("BM_Ours"), 3u);
}

// Sorted, the times are 1, 3, 4 and 100 ms, so an even count averages the middle two: 3.5 ms. The
// reference doubles each time and gets 7 ms, which also shows that alternating reports do not mix
// the two names.
TEST_F(RatioReporterTest, RepetitionsInterleavedWithOtherBenchmarksAndAnEvenCount) {
  for (const double milliseconds : {4.0, 1.0, 3.0, 100.0}) {
    reporter_.ReportRuns({Repetition("BM_Ours", milliseconds)});
    reporter_.ReportRuns({Repetition("BM_Reference", milliseconds * 2)});
  }
  EXPECT_DOUBLE_EQ(*reporter_.MedianSeconds("BM_Ours"), 0.0035);
  EXPECT_DOUBLE_EQ(*reporter_.MedianSeconds("BM_Reference"), 0.007);
}

// With no repetition to compute from, the library's own median row supplies the time, and the
// repetition count stays 0.
TEST_F(RatioReporterTest, OnlyAggregatesReportedGiveTheLibrarysMedian) {
  reporter_.ReportRuns({Aggregate("BM_Ours", "mean", 7), Aggregate("BM_Ours", "median", 6),
                        Aggregate("BM_Ours", "cv", 0.1, benchmark::kPercentage)});
  EXPECT_DOUBLE_EQ(*reporter_.MedianSeconds("BM_Ours"), 0.006);
  EXPECT_EQ(reporter_.Repetitions("BM_Ours"), 0u);
}

// A run that reported an error and a name that was never reported both give an empty result, not a
// zero time that would spoil a ratio.
TEST_F(RatioReporterTest, FailedAndMissingBenchmarksHaveNoTime) {
  BenchmarkRun failed = Repetition("BM_Failed", 1);
  failed.error_occurred = true;
  failed.error_message = "zelta-export failed";
  reporter_.ReportRuns({failed});
  EXPECT_EQ(reporter_.MedianSeconds("BM_Failed"), std::nullopt);
  EXPECT_EQ(reporter_.MedianSeconds("BM_Missing"), std::nullopt);
}

}  // namespace
}  // namespace zelta::bench
