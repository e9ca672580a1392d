/*
 * Keeps a cursor over bytes it does not own and moves it forward as values are read. Reads and
 * skips pass through Require before the cursor moves, and SeekTo checks its target, so the offset
 * never exceeds the size and Remaining() cannot wrap. The wider integers are built from the
 * narrower reads, low half first. The underlying bytes must outlive the reader and the spans it
 * hands out.
 */
#include "host/resources/byte_reader.h"

#include <initializer_list>

#include "host/resources/resource_error.h"

namespace zelta::host {
namespace {

// Messages are appended piece by piece: chained operator+ on std::string trips a false
// -Wrestrict in g++ 12 at -O3.
std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::string_view what)
    : bytes_(bytes), what_(what) {}

void ByteReader::Fail(std::string_view problem) const {
  throw ResourceError(Concat({what_, ": ", problem, " at offset ", std::to_string(offset_)}));
}

void ByteReader::Require(std::size_t count) const {
  // Comparing with what is left, instead of adding to the offset, keeps a huge count from
  // overflowing.
  if (count > Remaining()) {
    Fail(Concat({"truncated (", std::to_string(count), " bytes needed, ",
                 std::to_string(Remaining()), " left)"}));
  }
}

std::uint8_t ByteReader::ReadU8() {
  Require(1);
  return bytes_[offset_++];
}

std::uint16_t ByteReader::ReadU16() {
  Require(2);
  const auto value = static_cast<std::uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
  offset_ += 2;
  return value;
}

std::uint32_t ByteReader::ReadU32() {
  // The halves are read in separate statements because operands of | have no fixed evaluation
  // order. With 3 bytes left the low half is consumed and the error comes from the high half, 2
  // bytes further on.
  const std::uint32_t low = ReadU16();
  const std::uint32_t high = ReadU16();
  return low | (high << 16);
}

std::uint64_t ByteReader::ReadU64() {
  const std::uint64_t low = ReadU32();
  const std::uint64_t high = ReadU32();
  return low | (high << 32);
}

std::int16_t ByteReader::ReadI16() { return static_cast<std::int16_t>(ReadU16()); }

std::span<const std::uint8_t> ByteReader::ReadBytes(std::size_t count) {
  Require(count);
  const auto result = bytes_.subspan(offset_, count);
  offset_ += count;
  return result;
}

std::u16string ByteReader::ReadUtf16UntilNul() {
  std::u16string text;
  // Text without a NUL ends in the truncation error of ReadU16.
  for (char16_t unit = ReadU16(); unit != 0; unit = ReadU16()) {
    text.push_back(unit);
  }
  return text;
}

void ByteReader::Skip(std::size_t count) {
  Require(count);
  offset_ += count;
}

void ByteReader::AlignTo(std::size_t alignment, bool mayEndEarly) {
  const std::size_t misalignment = offset_ % alignment;
  if (misalignment == 0) return;
  // At offset 6 with alignment 4 the misalignment is 2 and so is the padding, giving offset 8. The
  // alignment must not be zero.
  const std::size_t padding = alignment - misalignment;
  if (mayEndEarly && padding > Remaining()) {
    offset_ = bytes_.size();
    return;
  }
  Skip(padding);
}

void ByteReader::SeekTo(std::size_t offset) {
  // An offset equal to the size is accepted and leaves the reader at the end.
  if (offset > bytes_.size()) {
    Fail(Concat({"offset ", std::to_string(offset), " lies beyond the end (",
                 std::to_string(bytes_.size()), " bytes)"}));
  }
  offset_ = offset;
}

}  // namespace zelta::host
