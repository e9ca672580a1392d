/*
 * Writes a bitmap as one tag: uncompressed header fields, then a single deflate stream holding the
 * palette, if there is one, and the pixels. The palette is fed first and the pixel call ends the
 * stream, so that order is fixed. If deflating cannot begin, the tag holds the header fields
 * alone.
 */
#include "plugin/writer/lossless_bitmap.h"

#include "plugin/writer/tag_codes.h"

namespace zelta {
namespace {

void FeedPalette(TagDeflater& deflater, const Palette& palette, bool withAlpha) {
  for (std::int32_t index = 0; index < palette.count; ++index) {
    const std::uint32_t entry = palette.entries[index];
    // An entry of 0x80FF4020 goes out as FF 40 20 80, or as FF 40 20 without alpha.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(entry >> 16), static_cast<std::uint8_t>(entry >> 8),
        static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(entry >> 24)};
    if (!DeflateMore(deflater, bytes, withAlpha ? 4 : 3)) return;
  }
}

}  // namespace

void WriteLosslessBitmapTag(TagStream& stream, std::int32_t id, BitmapBuffer& buffer,
                            bool alphaAllowed, const ZlibAllocator& allocator) {
  if (buffer.pixels == nullptr) return;
  const bool alpha = buffer.hasAlpha && alphaAllowed;
  const bool indexed = IsIndexedFormat(buffer.format);
  stream.BeginTag(alpha ? TagLosslessBitmapAlpha : TagLosslessBitmap, kLongTag);
  stream.WriteU16(static_cast<std::uint32_t>(id));
  stream.WriteU8(static_cast<std::uint32_t>(buffer.format));
  stream.WriteU16(static_cast<std::uint32_t>(buffer.width));
  stream.WriteU16(static_cast<std::uint32_t>(buffer.height));
  if (indexed) {
    const std::int32_t count = buffer.palette != nullptr ? buffer.palette->count : 0;
    // Stored as one less than the count, so that 256 entries fit a byte as 255.
    stream.WriteU8(static_cast<std::uint32_t>(count - 1));
  }

  TagDeflater deflater;
  if (BeginDeflate(deflater, stream, allocator)) {
    if (indexed && buffer.palette != nullptr) FeedPalette(deflater, *buffer.palette, alpha);
    // Compressed straight from the buffer: reorder in place, compress, put back.
    const std::size_t byteCount = buffer.PixelByteCount();
    SwapPixelBytes(buffer.pixels.get(), byteCount, buffer.format);
    DeflateLast(deflater, buffer.pixels.get(), byteCount);
    // The same call puts the bytes back, so the swap has to be its own inverse.
    SwapPixelBytes(buffer.pixels.get(), byteCount, buffer.format);
  }
  EndDeflate(deflater);
  stream.EndTag();
}

}  // namespace zelta
