#pragma once
// Bounds-checked reading of little-endian values and most-significant-bit-first bit
// fields from one region of the file (a tag's content, or the header). Every read that
// would pass the region's end throws a FormatError naming the field and the offset.
#include <cstdint>
#include <span>

#include "tools/zmv-dump/diagnostics.h"

namespace zelta::zmv {

struct RecordReader {
  // Reads file[begin, end); `region` names it in messages ("shape definition tag").
  RecordReader(std::span<const std::uint8_t> file, std::uint64_t begin, std::uint64_t end,
               const char* region, DiagnosticKind overrunKind = DiagnosticKind::RecordOverrunsTag);

  // Byte holding the next unread bit.
  std::uint64_t Offset() const { return bitPosition / 8; }
  std::uint64_t End() const { return end; }
  std::uint64_t BytesLeft() const;
  bool AtByteBoundary() const { return bitPosition % 8 == 0; }

  // Byte reads start at a byte boundary: a bit-field record must be closed with
  // SkipPadding first.
  std::uint8_t U8(const char* field);
  std::uint16_t U16(const char* field);
  std::uint32_t U32(const char* field);
  std::span<const std::uint8_t> Bytes(std::uint64_t count, const char* field);
  std::span<const std::uint8_t> Rest();

  // count is 0..32; zero bits read as 0.
  std::uint32_t Bits(std::uint32_t count, const char* field);
  std::int32_t SignedBits(std::uint32_t count, const char* field);
  // Moves to the next byte boundary; false when a skipped bit was set.
  bool SkipPadding();

  std::span<const std::uint8_t> file;
  std::uint64_t end;
  std::uint64_t bitPosition;
  const char* region;
  DiagnosticKind overrunKind;

 private:
  void RequireBits(std::uint64_t count, const char* field) const;
  void RequireByteBoundary() const;
};

// Sign-extends the low `count` bits of value (count 0..32).
std::int32_t SignExtend(std::uint32_t value, std::uint32_t count);

}  // namespace zelta::zmv
