/*
 * Reads bytes and bit fields through one cursor, bitPosition, counted in bits from the start of
 * the file. Each read checks the room left in the region before it touches data or moves the
 * cursor. Bad input throws FormatError, while misuse by the calling code throws std::logic_error.
 */
#include "tools/zmv-dump/record_reader.h"

#include <string>

namespace zelta::zmv {

// The end is clamped to the file size, so a region that claims more bytes cannot lead reads past
// the data.
RecordReader::RecordReader(std::span<const std::uint8_t> fileBytes, std::uint64_t begin,
                           std::uint64_t regionEnd, const char* regionName,
                           DiagnosticKind overrun)
    : file(fileBytes),
      end(regionEnd < fileBytes.size() ? regionEnd : fileBytes.size()),
      bitPosition(begin * 8),
      region(regionName),
      overrunKind(overrun) {}

// Rounds up, so a partly read byte does not count: at bit 17 with end 5, next is 3 and 2 bytes are
// left.
std::uint64_t RecordReader::BytesLeft() const {
  const std::uint64_t next = (bitPosition + 7) / 8;
  return next < end ? end - next : 0;
}

void RecordReader::RequireBits(std::uint64_t count, const char* field) const {
  // The comparison comes first because the unsigned subtraction would wrap if the cursor stood
  // past the end.
  const std::uint64_t available = bitPosition < end * 8 ? end * 8 - bitPosition : 0;
  if (count <= available) return;
  std::string message = std::string(region) + ": " + field + " needs ";
  if (count % 8 == 0 && bitPosition % 8 == 0) {
    message += std::to_string(count / 8) + " bytes but " + std::to_string(available / 8) +
               " remain";
  } else {
    message += std::to_string(count) + " bits but " + std::to_string(available) + " remain";
  }
  throw FormatError(overrunKind, Offset(), message);
}

void RecordReader::RequireByteBoundary() const {
  if (!AtByteBoundary()) {
    throw std::logic_error("byte read inside a bit-field record");
  }
}

std::uint8_t RecordReader::U8(const char* field) {
  RequireByteBoundary();
  RequireBits(8, field);
  const std::uint8_t value = file[static_cast<std::size_t>(Offset())];
  bitPosition += 8;
  return value;
}

std::uint16_t RecordReader::U16(const char* field) {
  RequireByteBoundary();
  RequireBits(16, field);
  const std::size_t at = static_cast<std::size_t>(Offset());
  bitPosition += 16;
  return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
}

std::uint32_t RecordReader::U32(const char* field) {
  RequireByteBoundary();
  RequireBits(32, field);
  const std::size_t at = static_cast<std::size_t>(Offset());
  bitPosition += 32;
  // Each byte is widened before shifting, since shifting a promoted int by 24 could reach its sign
  // bit.
  return static_cast<std::uint32_t>(file[at]) | (static_cast<std::uint32_t>(file[at + 1]) << 8) |
         (static_cast<std::uint32_t>(file[at + 2]) << 16) |
         (static_cast<std::uint32_t>(file[at + 3]) << 24);
}

// Returns a view into the file's bytes, not a copy, so it is valid only while they are.
std::span<const std::uint8_t> RecordReader::Bytes(std::uint64_t count, const char* field) {
  RequireByteBoundary();
  // Compared in bytes, before the multiplication by 8 below, so a huge count cannot wrap and pass.
  if (count > BytesLeft()) {
    throw FormatError(overrunKind, Offset(),
                      std::string(region) + ": " + field + " needs " + std::to_string(count) +
                          " bytes but " + std::to_string(BytesLeft()) + " remain");
  }
  const std::span<const std::uint8_t> bytes =
      file.subspan(static_cast<std::size_t>(Offset()), static_cast<std::size_t>(count));
  bitPosition += count * 8;
  return bytes;
}

// Asks for exactly what is left, but still throws std::logic_error in the middle of a byte.
std::span<const std::uint8_t> RecordReader::Rest() { return Bytes(BytesLeft(), "rest"); }

std::uint32_t RecordReader::Bits(std::uint32_t count, const char* field) {
  if (count > 32) throw std::logic_error("bit field wider than 32 bits");
  RequireBits(count, field);
  std::uint32_t value = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t byte = file[static_cast<std::size_t>(bitPosition / 8)];
    // Takes the highest unread bit first: the first three bits of 0xB0 (10110000) give 101, which
    // is 5.
    const std::uint32_t bit = (byte >> (7 - bitPosition % 8)) & 1u;
    value = (value << 1) | bit;
    ++bitPosition;
  }
  return value;
}

std::int32_t RecordReader::SignedBits(std::uint32_t count, const char* field) {
  return SignExtend(Bits(count, field), count);
}

bool RecordReader::SkipPadding() {
  bool clean = true;
  // Needs no range check, because a cursor inside a byte means an earlier read already covered
  // that byte.
  while (!AtByteBoundary()) {
    const std::uint8_t byte = file[static_cast<std::size_t>(bitPosition / 8)];
    if ((byte >> (7 - bitPosition % 8)) & 1u) clean = false;
    ++bitPosition;
  }
  return clean;
}

std::int32_t SignExtend(std::uint32_t value, std::uint32_t count) {
  // Zero is handled first because count - 1 would wrap, and 32 skips the block because shifting by
  // 32 is undefined. For value 5 (101) and count 3, the sign bit 4 is set, so the bits above are
  // filled and the result is -3.
  if (count == 0) return 0;
  if (count < 32) {
    const std::uint32_t mask = (std::uint32_t{1} << count) - 1;
    value &= mask;
    if (value & (std::uint32_t{1} << (count - 1))) value |= ~mask;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace zelta::zmv
