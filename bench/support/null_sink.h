#pragma once
// An output file that discards everything, like a very fast disk: benchmarks of the writer
// then time the encoding, not the disk.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "plugin/writer/file_sink.h"

namespace zelta {

class NullSink final : public FileSink {
 public:
  bool WriteAt(std::int64_t, const std::uint8_t*, std::size_t count) override {
    benchmark::DoNotOptimize(count);
    return true;
  }
  std::int64_t ReadAt(std::int64_t, std::uint8_t*, std::size_t) override { return 0; }
  std::int64_t Length() override { return 0; }
  bool Flush() override { return true; }
  bool Close() override { return true; }
};

inline std::unique_ptr<FileSink> OpenNullSink(const char*, const char*) {
  return std::make_unique<NullSink>();
}

}  // namespace zelta
