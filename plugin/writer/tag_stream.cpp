/*
 * Encodes values as bytes and bits in a small buffer and hands full stretches of it to the
 * attached file; with no file the bytes are merely counted, so positions still advance. Whole-byte
 * writers append straight to the buffer, while bit fields gather in an accumulator that passes
 * finished bytes on through WriteU8. A bit record therefore starts with ResetBits and ends with
 * FlushBits before whole-byte data follows. Tags bracket all this: BeginTag reserves a header, the
 * body is written, and EndTag goes back to fill in the length.
 */
#include "plugin/writer/tag_stream.h"

#include <algorithm>
#include <cstring>

#include "plugin/writer/bits_needed.h"

namespace zelta {
namespace {

// Positions and counts wrap in 32 bits instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Keeps the lowest count bits: 0xFF with count 3 gives 7. The count must be at least 1, because a
// shift by 32 is undefined; from 32 up the value passes through whole.
std::uint32_t LowBits(std::uint32_t value, std::int32_t count) {
  return count >= 32 ? value : value & (0xFFFFFFFFu >> (32 - count));
}

}  // namespace

// Bytes still meant for the previous file need a FlushBuffer call before this.
void TagStream::Attach(OutputFile* file) {
  file_ = file;
  bufferedBytes_ = 0;
}

std::int32_t TagStream::Position() {
  // The file knows nothing of the buffered bytes, so they are added to its own offset.
  const std::int32_t base = file_ != nullptr ? file_->Seek(0, 1) : countedBytes_;
  return WrappingAdd(base, bufferedBytes_);
}

void TagStream::FlushBuffer() {
  if (bufferedBytes_ <= 0) return;
  if (file_ != nullptr) {
    file_->Write(buffer_, bufferedBytes_);
  } else {
    countedBytes_ = WrappingAdd(countedBytes_, bufferedBytes_);
  }
  bufferedBytes_ = 0;
}

void TagStream::SeekTo(std::int32_t position) {
  FlushBuffer();
  if (file_ != nullptr) file_->Seek(position, 0);
}

// Holds for counts up to the buffer's capacity; the integer writers ask for 4 at most.
void TagStream::MakeRoom(std::int32_t count) {
  if (bufferedBytes_ + count > kBufferCapacity) FlushBuffer();
}

void TagStream::WriteU8(std::uint32_t value) {
  MakeRoom(1);
  buffer_[bufferedBytes_++] = static_cast<std::uint8_t>(value);
}

void TagStream::WriteU16(std::uint32_t value) {
  MakeRoom(2);
  buffer_[bufferedBytes_++] = static_cast<std::uint8_t>(value);
  buffer_[bufferedBytes_++] = static_cast<std::uint8_t>(value >> 8);
}

void TagStream::WriteU32(std::uint32_t value) {
  MakeRoom(4);
  for (int shift = 0; shift < 32; shift += 8) {
    buffer_[bufferedBytes_++] = static_cast<std::uint8_t>(value >> shift);
  }
}

void TagStream::WriteBytes(const void* data, std::int32_t count) {
  if (count <= 0) return;
  // A run that would exactly fill the buffer also goes directly. Flushing first keeps the earlier
  // bytes ahead of it.
  if (count >= kBufferCapacity - bufferedBytes_) {
    // Long runs such as compressed pixels bypass the buffer.
    FlushBuffer();
    if (file_ != nullptr) {
      file_->Write(data, count);
    } else {
      countedBytes_ = WrappingAdd(countedBytes_, count);
    }
    return;
  }
  std::memcpy(buffer_ + bufferedBytes_, data, static_cast<std::size_t>(count));
  bufferedBytes_ += count;
}

void TagStream::WriteColour(const Rgba& colour, bool withAlpha) {
  WriteU8(colour.red);
  WriteU8(colour.green);
  WriteU8(colour.blue);
  if (withAlpha) WriteU8(colour.alpha);
}

void TagStream::ResetBits() {
  bitAccumulator_ = 0;
  bitsFree_ = 8;
}

void TagStream::WriteBits(std::uint32_t value, std::int32_t count) {
  if (count <= 0) return;
  // Fields wider than 32 bits get zero bits above the value.
  value = LowBits(value, count);
  // Each round fills the current byte with the field's top bits. With 3 bits free, the 5-bit value
  // 10110 puts 101 in this byte, and the remaining 10 starts the next one, leaving 6 free. The
  // comparison is strict, so a byte that is exactly full stays pending until the next write or
  // FlushBits.
  while (count > bitsFree_) {
    const std::int32_t shift = count - bitsFree_;
    // With a full byte pending and 32 bits to write, the shift is 32, which C++ leaves undefined
    // for this type; nothing of the value belongs in that byte anyway.
    bitAccumulator_ |= shift >= 32 ? 0u : value >> shift;
    WriteU8(bitAccumulator_);
    count -= bitsFree_;
    bitAccumulator_ = 0;
    bitsFree_ = 8;
    value = LowBits(value, count);
  }
  bitAccumulator_ |= value << (bitsFree_ - count);
  bitsFree_ -= count;
}

void TagStream::FlushBits() {
  // Unused low bits go out as zeros. The accumulator is left as it is, so the next record has to
  // call ResetBits.
  if (bitsFree_ < 8) WriteU8(bitAccumulator_);
}

void TagStream::WriteRect(const MovieRect& rect) {
  ResetBits();
  const std::uint32_t largest = std::max(
      {Magnitude(rect.xmin), Magnitude(rect.xmax), Magnitude(rect.ymin), Magnitude(rect.ymax)});
  // One width serves all four edges, set by the largest magnitude. It travels in a five-bit field,
  // so it cannot exceed 31.
  const std::int32_t bits = SignedBitsNeeded(largest);
  WriteBits(static_cast<std::uint32_t>(bits), 5);
  // Negative edges rely on WriteBits trimming the two's complement form: -3 in 4 bits becomes
  // 1101.
  WriteBits(static_cast<std::uint32_t>(rect.xmin), bits);
  WriteBits(static_cast<std::uint32_t>(rect.xmax), bits);
  WriteBits(static_cast<std::uint32_t>(rect.ymin), bits);
  WriteBits(static_cast<std::uint32_t>(rect.ymax), bits);
  FlushBits();
}

void TagStream::WriteMatrix(const FixedMatrix* matrix) {
  ResetBits();
  if (matrix == nullptr) {
    WriteBits(0, 1);
    WriteBits(0, 1);
    WriteBits(0, 5);
    FlushBits();
    return;
  }
  // Both factors are written even if just one differs from one, since a single flag covers the
  // pair.
  const bool hasScale = !(matrix->a == kFixedOne && matrix->d == kFixedOne);
  WriteBits(hasScale ? 1u : 0u, 1);
  if (hasScale) {
    const std::int32_t bits =
        SignedBitsNeeded(std::max(Magnitude(matrix->a), Magnitude(matrix->d)));
    WriteBits(static_cast<std::uint32_t>(bits), 5);
    WriteBits(static_cast<std::uint32_t>(matrix->a), bits);
    WriteBits(static_cast<std::uint32_t>(matrix->d), bits);
  }
  const bool hasRotate = matrix->b != 0 || matrix->c != 0;
  WriteBits(hasRotate ? 1u : 0u, 1);
  if (hasRotate) {
    const std::int32_t bits =
        SignedBitsNeeded(std::max(Magnitude(matrix->b), Magnitude(matrix->c)));
    WriteBits(static_cast<std::uint32_t>(bits), 5);
    WriteBits(static_cast<std::uint32_t>(matrix->b), bits);
    WriteBits(static_cast<std::uint32_t>(matrix->c), bits);
  }
  // A zero translation takes the count field alone.
  std::int32_t translateBits = BitsNeeded(std::max(Magnitude(matrix->tx), Magnitude(matrix->ty)));
  // The extra bit holds the sign.
  if (translateBits > 0) ++translateBits;
  WriteBits(static_cast<std::uint32_t>(translateBits), 5);
  if (translateBits > 0) {
    WriteBits(static_cast<std::uint32_t>(matrix->tx), translateBits);
    WriteBits(static_cast<std::uint32_t>(matrix->ty), translateBits);
  }
  FlushBits();
}

void TagStream::BeginTag(std::uint16_t code, bool longForm) {
  tagCode_ = code;
  // Taken before the placeholder goes out, so it points at the header itself.
  tagStart_ = Position();
  tagLong_ = longForm;
  WriteU16(0);
  if (longForm) WriteU32(0);
}

void TagStream::EndTag() {
  // Code 0 is never framed (the end tag is a bare U16), so it marks "no tag open"; rewriting
  // a stale header would corrupt bytes already written.
  if (tagCode_ == 0) return;
  const std::int32_t end = Position();
  const std::uint32_t headerBytes = tagLong_ ? 6u : 2u;
  // For a long tag begun at 100 and ending at 120, the length is 120 - 100 - 6 = 14.
  const std::uint32_t length =
      static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(tagStart_) - headerBytes;
  // SeekTo flushes the body before moving; the seek back to the end likewise flushes the new
  // header while the file still stands at the tag's start.
  SeekTo(tagStart_);
  const std::uint32_t codeField = static_cast<std::uint32_t>(tagCode_) * 64u;
  if (tagLong_) {
    WriteU16(codeField + 63u);
    WriteU32(length);
  } else {
    // Code and length share 16 bits, the length in the low six: code 9 with 3 bytes gives 579. A
    // short tag's body must stay below 63 bytes, since 63 there is what the long form writes.
    WriteU16(codeField + length);
  }
  SeekTo(end);
  tagCode_ = 0;
}

}  // namespace zelta
