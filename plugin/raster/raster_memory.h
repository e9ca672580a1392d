#pragma once
// The working memory of one raster conversion, from the host's blocks: a host short of
// memory refuses them, and the host sees every block the conversion holds. Without the
// blocks suite the C++ heap serves.
#include "platform/host_types.h"
#include "plugin/writer/bitmap_buffer.h"

namespace zelta {

struct RasterMemory {
  RasterMemory();
  RasterMemory(const RasterMemory&) = delete;
  RasterMemory& operator=(const RasterMemory&) = delete;

  // The memory of `allocator` lives as long as this object.
  PixelAllocator allocator;
  // The host's first refusal to allocate or free a block; kOutOfMemoryError for a request
  // beyond 32 bits or a block the host answered without. The heap's refusals leave it 0.
  platform::HostError error = 0;

  PixelMemory Allocate(std::size_t bytes);
};

}  // namespace zelta
