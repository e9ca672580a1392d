// Bounds-checked little-endian reading of a byte range. Every read past the end throws a
// ResourceError naming the data being read and the offset, so parsers never read out of range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zelta::host {

class ByteReader {
 public:
  // `what` names the data in error messages, e.g. "dialog template 16200".
  ByteReader(std::span<const std::uint8_t> bytes, std::string_view what);

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::uint64_t ReadU64();
  std::int16_t ReadI16();
  std::span<const std::uint8_t> ReadBytes(std::size_t count);
  // UTF-16 code units up to a NUL, which is consumed but not returned.
  std::u16string ReadUtf16UntilNul();

  void Skip(std::size_t count);
  // Moves forward to the next multiple of `alignment` (counted from the start of the range);
  // past the end is an error unless `mayEndEarly` allows stopping at the end.
  void AlignTo(std::size_t alignment, bool mayEndEarly = false);
  void SeekTo(std::size_t offset);

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  void Require(std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::string what_;
  std::size_t offset_ = 0;
};

}  // namespace zelta::host
