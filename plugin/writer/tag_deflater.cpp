/*
 * Compresses data with zlib into a fixed output area and passes each filled part on to a
 * TagStream. BeginDeflate comes first, then any number of DeflateMore calls, one DeflateLast to
 * finish the data, and EndDeflate to release zlib's memory. A failure is remembered in failed, so
 * later calls refuse to go on until BeginDeflate starts afresh.
 */
#include "plugin/writer/tag_deflater.h"

#include <limits>

namespace zelta {
namespace {

constexpr int kCompressionLevel = 9;

void ResetOutput(TagDeflater& deflater) {
  deflater.zlib.next_out = deflater.output;
  deflater.zlib.avail_out = static_cast<uInt>(kDeflateOutputBytes);
}

void HandOver(TagDeflater& deflater) {
  const auto produced = static_cast<std::int32_t>(kDeflateOutputBytes - deflater.zlib.avail_out);
  deflater.stream->WriteBytes(deflater.output, produced);
  ResetOutput(deflater);
}

// zlib counts its input in uInt, so a larger block is refused rather than cut short by the cast.
bool Usable(const TagDeflater& deflater, std::size_t count) {
  return deflater.initialised && !deflater.failed && count <= std::numeric_limits<uInt>::max();
}

bool Fail(TagDeflater& deflater) {
  deflater.failed = true;
  return false;
}

}  // namespace

bool BeginDeflate(TagDeflater& deflater, TagStream& stream, const ZlibAllocator& allocator) {
  deflater.zlib = z_stream{};
  deflater.zlib.zalloc = allocator.allocate;
  deflater.zlib.zfree = allocator.release;
  deflater.zlib.opaque = allocator.opaque;
  deflater.stream = &stream;
  deflater.failed = false;
  // The allocator fields must be set before this call, because deflateInit already allocates
  // through them.
  deflater.initialised = deflateInit(&deflater.zlib, kCompressionLevel) == Z_OK;
  if (!deflater.initialised) return Fail(deflater);
  ResetOutput(deflater);
  return true;
}

bool DeflateMore(TagDeflater& deflater, const std::uint8_t* data, std::size_t count) {
  if (!Usable(deflater, count)) return Fail(deflater);
  deflater.zlib.next_in = const_cast<Bytef*>(data);  // zlib does not write through next_in
  deflater.zlib.avail_in = static_cast<uInt>(count);
  while (deflater.zlib.avail_in > 0) {
    if (deflate(&deflater.zlib, Z_NO_FLUSH) != Z_OK) return Fail(deflater);
    // Output is handed over only when the area is full; a partly filled one waits for the next
    // call or for DeflateLast.
    if (deflater.zlib.avail_out == 0) HandOver(deflater);
  }
  return true;
}

bool DeflateLast(TagDeflater& deflater, const std::uint8_t* data, std::size_t count) {
  if (!Usable(deflater, count)) return Fail(deflater);
  deflater.zlib.next_in = const_cast<Bytef*>(data);
  deflater.zlib.avail_in = static_cast<uInt>(count);
  for (;;) {
    // Input is used up first, then Z_FINISH is repeated until zlib reports the end. With count 0
    // it finishes at once, which still writes out what earlier calls left behind.
    const int flush = deflater.zlib.avail_in > 0 ? Z_NO_FLUSH : Z_FINISH;
    // With a free output area every call makes progress, so anything else than Z_OK or
    // Z_STREAM_END is a failure, Z_BUF_ERROR included.
    const int result = deflate(&deflater.zlib, flush);
    if (result != Z_OK && result != Z_STREAM_END) return Fail(deflater);
    HandOver(deflater);
    if (result == Z_STREAM_END) return true;
  }
}

void EndDeflate(TagDeflater& deflater) {
  if (deflater.initialised) deflateEnd(&deflater.zlib);
  deflater.initialised = false;
}

bool DeflateWhole(TagStream& stream, const std::uint8_t* data, std::size_t count,
                  const ZlibAllocator& allocator) {
  TagDeflater deflater;
  const bool done = BeginDeflate(deflater, stream, allocator) && DeflateLast(deflater, data, count);
  // This runs after a failure too; the initialised flag keeps deflateEnd from being called when
  // deflateInit did not succeed.
  EndDeflate(deflater);
  return done;
}

}  // namespace zelta
