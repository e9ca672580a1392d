/*
 * Gives a raster conversion its pixel memory from the host's blocks or, if that suite is missing
 * at construction, from the heap. The two block callbacks reach their RasterMemory through the
 * context pointer and keep only the first error there, so a later failure does not hide the cause.
 */
#include "plugin/raster/raster_memory.h"

#include <cstdint>

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

constexpr const char* kBlockName = "Zelta raster";

void Remember(RasterMemory& memory, platform::HostError error) {
  if (memory.error == platform::kNoError) memory.error = error;
}

std::uint8_t* AllocateBlock(std::size_t bytes, void* context) {
  auto& memory = *static_cast<RasterMemory*>(context);
  // The host takes a 32-bit size: 4294967296 bytes would be cast to 0, so such requests are
  // refused here.
  if (bytes > UINT32_MAX) {
    Remember(memory, platform::kOutOfMemoryError);
    return nullptr;
  }
  void* block = nullptr;
  const platform::HostError error =
      BlocksSuite()->AllocateBlock(static_cast<std::uint32_t>(bytes), kBlockName, &block);
  if (error != platform::kNoError || block == nullptr) {
    Remember(memory, error != platform::kNoError ? error : platform::kOutOfMemoryError);
    return nullptr;
  }
  return static_cast<std::uint8_t*>(block);
}

void FreeBlock(std::uint8_t* pixels, void* context) {
  auto& memory = *static_cast<RasterMemory*>(context);
  const platform::HostError error = BlocksSuite()->FreeBlock(pixels);
  if (error != platform::kNoError) Remember(memory, error);
}

}  // namespace

// The block allocator holds this as its context, so the object must stay at its address.
RasterMemory::RasterMemory()
    : allocator(BlocksSuite() != nullptr ? PixelAllocator{AllocateBlock, FreeBlock, this}
                                         : HeapPixelAllocator()) {}

PixelMemory RasterMemory::Allocate(std::size_t bytes) {
  return PixelMemory(allocator.allocate(bytes, allocator.context), PixelRelease{&allocator});
}

}  // namespace zelta
