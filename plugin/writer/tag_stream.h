#pragma once
// Turns values into the movie's encoding: little-endian integers, colours, bit fields packed
// most significant bit first, rectangle and matrix records, and tag framing whose header is
// rewritten in place once the tag's length is known.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/output_file.h"
#include "plugin/writer/rgba.h"

namespace zelta {

class TagStream {
 public:
  static constexpr std::int32_t kBufferCapacity = 512;

  // Attaches file (or none) and drops whatever is still buffered.
  void Attach(OutputFile* file);
  OutputFile* File() const { return file_; }

  std::int32_t Position();
  void FlushBuffer();
  void SeekTo(std::int32_t position);

  void WriteU8(std::uint32_t value);
  void WriteU16(std::uint32_t value);
  void WriteU32(std::uint32_t value);
  void WriteBytes(const void* data, std::int32_t count);
  void WriteColour(const Rgba& colour, bool withAlpha);

  void ResetBits();
  void WriteBits(std::uint32_t value, std::int32_t count);
  void FlushBits();
  void WriteRect(const MovieRect& rect);
  // No matrix (null) is written like the identity.
  void WriteMatrix(const FixedMatrix* matrix);

  void BeginTag(std::uint16_t code, bool longForm);
  void EndTag();

  std::int32_t BufferedBytes() const { return bufferedBytes_; }

 private:
  void MakeRoom(std::int32_t count);

  OutputFile* file_ = nullptr;
  std::int32_t countedBytes_ = 0;
  std::uint8_t buffer_[kBufferCapacity] = {};
  std::int32_t bufferedBytes_ = 0;
  std::uint32_t bitAccumulator_ = 0;
  std::int32_t bitsFree_ = 8;
  std::uint16_t tagCode_ = 0;
  std::int32_t tagStart_ = 0;
  bool tagLong_ = false;
};

}  // namespace zelta
