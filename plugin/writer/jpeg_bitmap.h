#pragma once
// The JPEG bitmap tags: a tables-only datastream and an abbreviated image datastream from
// libjpeg, and for the alpha variant a zlib stream of the alpha plane after them.
#include <cstdint>

#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/tag_deflater.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

// Writes nothing for a buffer of no width or height, which no JPEG image can be. A fatal
// libjpeg error (memory running out) ends the JPEG data where it stands and drops the alpha
// plane; the tag is closed all the same.
void WriteJpegBitmapTag(TagStream& stream, std::int32_t id, const BitmapBuffer& buffer,
                        std::int32_t quality, bool alphaAllowed,
                        const ZlibAllocator& allocator = {});

}  // namespace zelta
