#pragma once
// One zlib stream (level 9) written into the open tag, its output drained in 2048-byte pieces.
// Any zlib failure ends the stream quietly: the caller still closes its tag.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "plugin/writer/tag_stream.h"

namespace zelta {

// Allocation hooks handed to zlib; null functions leave zlib's own.
struct ZlibAllocator {
  alloc_func allocate = nullptr;
  free_func release = nullptr;
  void* opaque = nullptr;
};

inline constexpr std::size_t kDeflateOutputBytes = 2048;

struct TagDeflater {
  z_stream zlib{};
  std::uint8_t output[kDeflateOutputBytes] = {};
  TagStream* stream = nullptr;
  bool initialised = false;
  bool failed = false;
};

// Starts the stream; false when zlib cannot (the deflater then ignores every later call).
bool BeginDeflate(TagDeflater& deflater, TagStream& stream, const ZlibAllocator& allocator);

// Compresses without flushing; output is handed on only when the area is full.
bool DeflateMore(TagDeflater& deflater, const std::uint8_t* data, std::size_t count);

// Compresses the last input, then finishes the stream, handing on what each call produced.
bool DeflateLast(TagDeflater& deflater, const std::uint8_t* data, std::size_t count);

void EndDeflate(TagDeflater& deflater);

// Begin, last, end: a whole stream of one block of bytes.
bool DeflateWhole(TagStream& stream, const std::uint8_t* data, std::size_t count,
                  const ZlibAllocator& allocator);

}  // namespace zelta
