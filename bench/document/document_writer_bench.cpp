// Writing a document of 3.6 MB (as compact text): the writer, which writes the text as it
// walks the document, against the writer it replaced (an nlohmann::ordered_json tree of the
// whole document, dumped and then destroyed); compact, as zelta-import writes, and indented,
// as the host writes documents. Before the runs it checks that both give the same values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/document/large_document.h"
#include "bench/document/nlohmann_writer.h"
#include "bench/support/ratio_reporter.h"
#include "host/document/document_loader.h"
#include "host/document/document_writer.h"

namespace zelta::host {
namespace {

constexpr std::size_t kDocumentBytes = 3'600'000;

const Document* TheDocument() {
  static const std::shared_ptr<const Document> document =
      LoadDocumentText(LargeDocumentText(kDocumentBytes, TextForm::kUnindented)).document;
  return document.get();
}

bool WritersAgree() {
  const Document* document = TheDocument();
  if (document == nullptr) {
    std::fprintf(stderr, "the generated document was refused\n");
    return false;
  }
  const nlohmann::ordered_json before = nlohmann_writer::DocumentToJson(*document);
  return nlohmann::ordered_json::parse(DocumentToCompactText(*document)) == before &&
         nlohmann::ordered_json::parse(DocumentToText(*document)) == before;
}

void BM_WriteCompact(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DocumentToCompactText(*TheDocument()));
}

void BM_WriteCompactBefore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann_writer::DocumentToJson(*TheDocument()).dump());
}

void BM_WriteIndented(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DocumentToText(*TheDocument()));
}

void BM_WriteIndentedBefore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann_writer::DocumentToJson(*TheDocument()).dump(2));
}

BENCHMARK(BM_WriteCompact)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_WriteCompactBefore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_WriteIndented)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_WriteIndentedBefore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

constexpr int kRepetitions = 5;
constexpr bench::Ratio kRatios[] = {
    {"compact writer / tree writer", "BM_WriteCompact", "BM_WriteCompactBefore", 0.3},
    {"indented writer / tree writer", "BM_WriteIndented", "BM_WriteIndentedBefore", 0.3},
};

}  // namespace
}  // namespace zelta::host

int main(int argc, char** argv) {
  if (!zelta::host::WritersAgree()) {
    std::fprintf(stderr, "the two writers disagree about the document\n");
    return 1;
  }
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::host::kRepetitions, zelta::host::kRatios);
}
