#pragma once
// One row of host pixels into 32-bit pixels (blue, green, red, alpha in memory).
//
// The host delivers bytesPerPixel bytes per pixel, 8-bit channels from byte 0:
//   RGB (colour kind 1): red, green, blue, and alpha when the raster has a fourth channel
//     (else alpha 255);
//   grey (kind 0): one byte v, the host's grey (255 black); the grey value 1 - v / 255 is
//     converted to RGB;
//   any other kind: four process channels, each / 255, converted to RGB.
// Converted components c become trunc(c * 255 + 0.5); their alpha is 255.
#include <cstdint>

namespace zelta {

// Converts values of a host colour space (1 grey, 4 CMYK) to RGB, each 0..1.
struct RgbConversion {
  void (*convert)(std::int32_t space, const float* values, float* rgb, const void* context);
  const void* context;
};

// The host's formulas, for a host that offers no colour conversion.
RgbConversion PlainRgbConversion();

struct HostPixelLayout {
  std::int16_t colorKind;  // the raster record's colour space
  std::int32_t bytesPerPixel;
  bool hasExtraChannel;
};

// row holds width pixels of bytesPerPixel bytes and at least one byte more.
void ConvertRasterRow(const std::uint8_t* row, std::int32_t width, const HostPixelLayout& layout,
                      const RgbConversion& conversion, std::uint8_t* bgra);

}  // namespace zelta
