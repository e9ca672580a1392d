/*
 * Implements the in-memory file and the readers that tests use to inspect written movies.
 * MemoryOpener creates MemorySinks that share one SinkLog, so bytes, counters and failure switches
 * outlive any single sink. StreamCapture stacks a TagStream on an OutputFile on such a sink, and
 * its output can be passed to HexOf, ParseTags, Content and BitReader. Malformed input to the
 * parsing helpers is recorded as a test failure and they return what they have so far, so callers
 * should check sizes before indexing.
 */
#include "tests/writer/writer_test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace zelta::testing {

bool MemorySink::WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) {
  ++log_->writes;
  // The attempt is counted even when it fails, and the stored bytes stay as they were.
  if (log_->failWrites) return false;
  const auto end = static_cast<std::size_t>(offset) + count;
  // Writing past the end fills the gap with zeros; writing inside the existing bytes never
  // shortens them, which header patching relies on.
  if (log_->bytes.size() < end) log_->bytes.resize(end, 0);
  std::copy_n(data, count, log_->bytes.begin() + offset);
  return true;
}

std::int64_t MemorySink::ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) {
  ++log_->reads;
  const auto start = static_cast<std::size_t>(offset);
  // Reading at or past the end yields 0, and a read that crosses the end is cut to what is there.
  if (start >= log_->bytes.size()) return 0;
  const std::size_t got = std::min(count, log_->bytes.size() - start);
  std::copy_n(log_->bytes.begin() + offset, got, data);
  return static_cast<std::int64_t>(got);
}

bool MemorySink::Flush() {
  ++log_->flushes;
  return !log_->failFlush;
}

bool MemorySink::Close() {
  log_->closed = true;
  return !log_->failClose;
}

SinkOpener MemoryOpener(std::shared_ptr<SinkLog> log) {
  return [log](const char* path, const char* mode) -> std::unique_ptr<FileSink> {
    log->path = path;
    log->mode = mode;
    log->closed = false;
    if (mode[0] == 'w') log->bytes.clear();
    return std::make_unique<MemorySink>(log);
  };
}

SinkOpener FailingOpener() {
  return [](const char*, const char*) -> std::unique_ptr<FileSink> { return nullptr; };
}

// file_ is built from log_, so log_ has to stay declared first. The stream keeps a pointer to
// file_ and is declared after it, so it is destroyed before the file.
StreamCapture::StreamCapture() : log_(std::make_shared<SinkLog>()), file_(MemoryOpener(log_)) {
  EXPECT_TRUE(file_.Open("memory", OpenWrite | OpenBinary));
  stream_.Attach(&file_);
}

Bytes StreamCapture::Written() {
  // The stream must be emptied first, otherwise the file would be flushed without the newest
  // bytes.
  stream_.FlushBuffer();
  file_.Flush();
  return log_->bytes;
}

// Words are separated by whitespace. A word that does not start as a number makes std::stoul
// throw, and a value above FF keeps its low 8 bits.
Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  std::string word;
  while (in >> word) bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
  return bytes;
}

std::string HexOf(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::vector<ParsedTag> ParseTags(const Bytes& bytes, std::size_t offset) {
  std::vector<ParsedTag> tags;
  while (offset + 2 <= bytes.size()) {
    ParsedTag tag;
    // The inverse of the short header: 43 02 reads as 0x0243, so code 9 and length 3.
    const std::uint32_t field = bytes[offset] | (bytes[offset + 1] << 8);
    tag.code = field >> 6;
    tag.length = field & 63;
    offset += 2;
    // 63 in the length bits announces a 32-bit length in the next four bytes, which may itself be
    // small.
    if (tag.length == 63) {
      if (offset + 4 > bytes.size()) {
        ADD_FAILURE() << "long tag header cut off";
        break;
      }
      tag.longForm = true;
      tag.length = bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                   (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
      offset += 4;
    }
    tag.contentOffset = offset;
    if (offset + tag.length > bytes.size()) {
      ADD_FAILURE() << "tag " << tag.code << " of length " << tag.length << " runs past the end";
      break;
    }
    offset += tag.length;
    tags.push_back(tag);
  }
  // Catches a single stray byte, which is too short for the loop to see as a header.
  EXPECT_EQ(offset, bytes.size()) << "bytes left after the last tag";
  return tags;
}

Bytes Content(const Bytes& bytes, const ParsedTag& tag) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(tag.contentOffset),
               bytes.begin() + static_cast<std::ptrdiff_t>(tag.contentOffset + tag.length));
}

Bytes Inflate(const std::uint8_t* data, std::size_t size, std::size_t* consumed) {
  z_stream zlib{};
  Bytes out;
  if (inflateInit(&zlib) != Z_OK) {
    ADD_FAILURE() << "inflateInit failed";
    return out;
  }
  zlib.next_in = const_cast<Bytef*>(data);
  zlib.avail_in = static_cast<uInt>(size);
  std::uint8_t piece[4096];
  int result = Z_OK;
  // Each round drains up to 4096 bytes. A truncated stream ends the loop too, because inflate
  // returns Z_BUF_ERROR once it can make no progress.
  while (result == Z_OK) {
    zlib.next_out = piece;
    zlib.avail_out = sizeof piece;
    result = inflate(&zlib, Z_NO_FLUSH);
    out.insert(out.end(), piece, piece + (sizeof piece - zlib.avail_out));
  }
  EXPECT_EQ(result, Z_STREAM_END) << "zlib stream incomplete or broken";
  if (consumed != nullptr) *consumed = size - zlib.avail_in;
  inflateEnd(&zlib);
  return out;
}

std::uint32_t BitReader::Unsigned(std::int32_t count) {
  std::uint32_t value = 0;
  for (std::int32_t index = 0; index < count; ++index, ++bit_) {
    if (bit_ / 8 >= bytes_.size()) {
      ADD_FAILURE() << "read past the end of the bits";
      return value;
    }
    // Bit 0 is the top bit of the first byte: the first five bits of 58 are 01011, so 11. The
    // position carries over to the next call.
    value = (value << 1) | ((bytes_[bit_ / 8] >> (7 - bit_ % 8)) & 1u);
  }
  return value;
}

std::int32_t BitReader::Signed(std::int32_t count) {
  const std::uint32_t value = Unsigned(count);
  if (count == 0 || count >= 32) return static_cast<std::int32_t>(value);
  const std::uint32_t sign = 1u << (count - 1);
  // Flipping and then subtracting the sign bit extends it: for 9 bits, 312 ^ 256 = 56 and 56 - 256
  // = -200.
  return static_cast<std::int32_t>((value ^ sign) - sign);
}

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    root_ = base / ("zelta_writer_" + std::to_string(random()));
    // A false result means the name is already taken, so another number is tried; other failures
    // throw.
    if (std::filesystem::create_directory(root_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ignored);
}

Bytes ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as empty, so callers cannot tell it from an empty file.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zelta::testing
