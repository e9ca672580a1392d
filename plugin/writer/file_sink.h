#pragma once
// The device under an OutputFile's buffer: positioned reads and writes on an open file.
// OutputFile decides when bytes reach it, so every call here is one trip to the system.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zelta {

class FileSink {
 public:
  virtual ~FileSink() = default;
  // Writes all count bytes at offset (past the end the gap reads as zeros); false on failure.
  virtual bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) = 0;
  // Reads up to count bytes at offset; the number read (short at the end), or -1 on failure.
  virtual std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) = 0;
  // Length of the file when it was opened, or -1 when it cannot be told.
  virtual std::int64_t Length() = 0;
  virtual bool Flush() = 0;
  // Releases the file; false when the system reports a failure. Called at most once.
  virtual bool Close() = 0;
};

// Opens path with a C runtime mode text ("wb", "r+", ...); null when it cannot be opened.
using SinkOpener = std::function<std::unique_ptr<FileSink>(const char* path, const char* mode)>;

}  // namespace zelta
