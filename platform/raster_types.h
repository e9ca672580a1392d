#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

struct IntegerRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

enum RasterColorSpace : std::int16_t {
  kRasterGrey = 0,
  kRasterRgb = 1,
  kRasterCmyk = 2,
};

struct RasterRecord {
  std::int32_t flags;
  IntegerRect bounds;  // pixel bounds
  std::int32_t byteWidth;
  std::int16_t colorSpace;  // RasterColorSpace
  std::int16_t bitsPerPixel;
};

// A box of pixels and channels: rows top..bottom-1, columns left..right-1, channels front..back-1.
struct RasterSlice {
  std::int32_t flags;
  IntegerRect bounds;
  std::int32_t front;
  std::int32_t back;
};

// Memory that receives pixels from the host.
struct RasterTile {
  void* data;
  IntegerRect bounds;
  std::int32_t rowBytes;
  std::int32_t colBytes;   // bytes per pixel
  std::int32_t planeBytes; // 0: interleaved channels
  std::int16_t channelInterleave[16];
};

struct RasterizeSettings {
  std::int32_t type;
  float resolution;  // dots per inch
  std::int16_t antialiasing;
  std::int32_t options;
};

extern "C" {
// Called by the rasterizer as it works; a false (0) answer stops it.
using RasterizeProgressProc = HostBool(ZELTA_CALL*)(std::int32_t current, std::int32_t total);
}

}  // namespace platform
