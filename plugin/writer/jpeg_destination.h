#pragma once
// libjpeg destination that streams the compressed data in 512-byte pieces into the open tag;
// the data is never held whole in memory.

#include <cstddef>
#include <cstdio>

#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

inline constexpr std::size_t kJpegDestinationBytes = 512;

struct JpegDestination {
  jpeg_destination_mgr manager;  // first: libjpeg hands its address back to the callbacks
  TagStream* stream;
  JOCTET buffer[kJpegDestinationBytes];
};

// Points compressor's destination at destination, which must outlive the compression.
void AttachJpegDestination(jpeg_compress_struct& compressor, JpegDestination& destination,
                           TagStream& stream);

}  // namespace zelta
