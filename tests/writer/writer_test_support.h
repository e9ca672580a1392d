#pragma once
// Shared test helpers: an in-memory sink that counts its writes, stream capture, tag parsing,
// inflating and temporary folders.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plugin/writer/file_sink.h"
#include "plugin/writer/output_file.h"
#include "plugin/writer/tag_stream.h"

namespace zelta::testing {

using Bytes = std::vector<std::uint8_t>;

// What a MemorySink did, kept after the sink is gone.
struct SinkLog {
  Bytes bytes;
  std::string path;
  std::string mode;
  std::int32_t writes = 0;
  std::int32_t reads = 0;
  std::int32_t flushes = 0;
  bool closed = false;
  bool failWrites = false;
  bool failFlush = false;
  bool failClose = false;
};

class MemorySink final : public FileSink {
 public:
  explicit MemorySink(std::shared_ptr<SinkLog> log) : log_(std::move(log)) {}
  bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) override;
  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) override;
  std::int64_t Length() override { return static_cast<std::int64_t>(log_->bytes.size()); }
  bool Flush() override;
  bool Close() override;

 private:
  std::shared_ptr<SinkLog> log_;
};

// An opener that hands out MemorySinks reporting into log (its bytes are kept between opens,
// as a file's are, unless the mode truncates).
SinkOpener MemoryOpener(std::shared_ptr<SinkLog> log);
// An opener that never opens anything.
SinkOpener FailingOpener();

// A TagStream writing into memory.
class StreamCapture {
 public:
  StreamCapture();
  TagStream& stream() { return stream_; }
  OutputFile& file() { return file_; }
  SinkLog& log() { return *log_; }
  // Everything written so far, the tag stream's buffer included.
  Bytes Written();

 private:
  std::shared_ptr<SinkLog> log_;
  OutputFile file_;
  TagStream stream_;
};

Bytes Hex(const std::string& text);  // "0A ff 10" -> bytes
std::string HexOf(const Bytes& bytes);

struct ParsedTag {
  std::uint32_t code = 0;
  std::uint32_t length = 0;
  bool longForm = false;
  std::size_t contentOffset = 0;
};
// Reads the tag headers from offset to the end of bytes; fails the test if a tag runs past it.
std::vector<ParsedTag> ParseTags(const Bytes& bytes, std::size_t offset);
Bytes Content(const Bytes& bytes, const ParsedTag& tag);

// Inflates one zlib stream starting at data; consumed receives the compressed bytes used.
Bytes Inflate(const std::uint8_t* data, std::size_t size, std::size_t* consumed = nullptr);

// Most significant bit first, as the movie packs its fields.
class BitReader {
 public:
  BitReader(const Bytes& bytes, std::size_t byteOffset) : bytes_(bytes), bit_(byteOffset * 8) {}
  std::uint32_t Unsigned(std::int32_t count);
  std::int32_t Signed(std::int32_t count);
  std::size_t BitPosition() const { return bit_; }

 private:
  const Bytes& bytes_;
  std::size_t bit_;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path Path(const std::string& name) const { return root_ / name; }

 private:
  std::filesystem::path root_;
};

Bytes ReadFile(const std::filesystem::path& path);

}  // namespace zelta::testing
