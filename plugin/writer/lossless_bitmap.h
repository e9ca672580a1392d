#pragma once
// The lossless bitmap tag: header fields, then palette and pixel rows as one zlib stream.
#include <cstdint>

#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/tag_deflater.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

// Writes nothing for a buffer without pixels. The pixel bytes are reordered in place for the
// compression and restored before it returns. A zlib failure ends the data early; the tag is
// closed all the same.
void WriteLosslessBitmapTag(TagStream& stream, std::int32_t id, BitmapBuffer& buffer,
                            bool alphaAllowed, const ZlibAllocator& allocator = {});

}  // namespace zelta
