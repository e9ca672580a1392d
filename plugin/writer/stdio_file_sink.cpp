#include "plugin/writer/stdio_file_sink.h"

#include <climits>
#include <cstdio>
#include <new>

namespace zelta {
namespace {

class StdioFileSink final : public FileSink {
 public:
  explicit StdioFileSink(std::FILE* file) : file_(file) {}
  ~StdioFileSink() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  StdioFileSink(const StdioFileSink&) = delete;
  StdioFileSink& operator=(const StdioFileSink&) = delete;

  bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) override {
    if (file_ == nullptr || !MoveTo(offset)) return false;
    const std::size_t written = std::fwrite(data, 1, count, file_);
    systemPosition_ = written == count ? offset + static_cast<std::int64_t>(count) : -1;
    return written == count;
  }

  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) override {
    // The runtime wants a seek between writing and reading an update stream.
    systemPosition_ = -1;
    if (file_ == nullptr || !MoveTo(offset)) return -1;
    const std::size_t got = std::fread(data, 1, count, file_);
    if (got < count && std::ferror(file_) != 0) {
      std::clearerr(file_);
      systemPosition_ = -1;
      return -1;
    }
    // Switching between reading and writing needs a seek in between, so forget the position.
    systemPosition_ = -1;
    return static_cast<std::int64_t>(got);
  }

  std::int64_t Length() override {
    if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file_);
    systemPosition_ = end;
    return end;
  }

  bool Flush() override { return file_ != nullptr && std::fflush(file_) == 0; }

  bool Close() override {
    if (file_ == nullptr) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
  }

 private:
  // Seeks only when the stream is not already there: sequential writes cost no seek.
  bool MoveTo(std::int64_t offset) {
    if (offset == systemPosition_) return true;
    if (offset < 0 || offset > LONG_MAX) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
      systemPosition_ = -1;
      return false;
    }
    systemPosition_ = offset;
    return true;
  }

  std::FILE* file_;
  // Where the system's file position is, -1 when unknown.
  std::int64_t systemPosition_ = -1;
};

}  // namespace

std::unique_ptr<FileSink> OpenStdioSink(const char* path, const char* mode) {
  std::FILE* file = std::fopen(path, mode);
  if (file == nullptr) return nullptr;
  if (std::setvbuf(file, nullptr, _IONBF, 0) != 0) {
    std::fclose(file);
    return nullptr;
  }
  std::unique_ptr<FileSink> sink(new (std::nothrow) StdioFileSink(file));
  if (sink == nullptr) std::fclose(file);
  return sink;
}

}  // namespace zelta
