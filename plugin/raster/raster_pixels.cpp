#include "plugin/raster/raster_pixels.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/paint_types.h"
#include "platform/raster_types.h"
#include "plugin/vector/paint_conversion.h"

namespace zelta {
namespace {

// trunc(value * 255 + 0.5) within 0..255, in single precision like the host's values (a NaN
// gives 0).
std::uint8_t ColourByte(float value) {
  const float scaled = value * 255.0f + 0.5f;
  if (!(scaled >= 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<std::uint8_t>(scaled);
}

// byte / 255 for every byte, the very quotients a division gives.
struct UnitTable {
  float values[256] = {};
  constexpr UnitTable() {
    for (int i = 0; i < 256; ++i) values[i] = static_cast<float>(i) / 255.0f;
  }
};

constexpr UnitTable kUnits;

void PlainConvert(std::int32_t space, const float* values, float* rgb, const void*) {
  if (space == platform::kColorSpaceGrey) {
    rgb[0] = rgb[1] = rgb[2] = values[0];
    return;
  }
  for (int i = 0; i < 3; ++i) rgb[i] = (1.0f - values[i]) * (1.0f - values[3]);
}

void PutConverted(const float* rgb, std::uint8_t* bgra) {
  bgra[0] = ColourByte(rgb[2]);
  bgra[1] = ColourByte(rgb[1]);
  bgra[2] = ColourByte(rgb[0]);
  bgra[3] = 255;
}

// Red, green, blue (and alpha) into blue, green, red, alpha. On little-endian machines a
// pixel is one 32-bit load and one store: the row buffer has room past its last pixel for
// the fourth byte of a 3-byte pixel's load.
void CopyRgbRow(const std::uint8_t* row, std::int32_t width, std::size_t step, bool withAlpha,
                std::uint8_t* bgra) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint32_t opaque = withAlpha ? 0u : 0xFF000000u;
    const std::uint32_t alphaMask = withAlpha ? 0xFF000000u : 0u;
    for (std::int32_t x = 0; x < width; ++x, row += step, bgra += 4) {
      std::uint32_t rgbx = 0;
      std::memcpy(&rgbx, row, 4);
      const std::uint32_t word = ((rgbx & 0xFFu) << 16) | (rgbx & 0xFF00u) | ((rgbx >> 16) & 0xFFu) |
                                 (rgbx & alphaMask) | opaque;
      std::memcpy(bgra, &word, 4);
    }
    return;
  }
  for (std::int32_t x = 0; x < width; ++x, row += step, bgra += 4) {
    bgra[0] = row[2];
    bgra[1] = row[1];
    bgra[2] = row[0];
    bgra[3] = withAlpha ? row[3] : 255;
  }
}

}  // namespace

RgbConversion PlainRgbConversion() { return {PlainConvert, nullptr}; }

void ConvertRasterRow(const std::uint8_t* row, std::int32_t width, const HostPixelLayout& layout,
                      const RgbConversion& conversion, std::uint8_t* bgra) {
  const auto step = static_cast<std::size_t>(layout.bytesPerPixel);
  if (layout.colorKind == platform::kRasterRgb) {
    CopyRgbRow(row, width, step, layout.hasExtraChannel, bgra);
    return;
  }
  const float* units = kUnits.values;
  if (layout.colorKind == platform::kRasterGrey) {
    const std::int32_t space = ColorSpaceOfKind(platform::kColorGrey);
    for (std::int32_t x = 0; x < width; ++x, row += step, bgra += 4) {
      const float grey = 1.0f - units[row[0]];
      float rgb[3] = {0.0f, 0.0f, 0.0f};
      conversion.convert(space, &grey, rgb, conversion.context);
      PutConverted(rgb, bgra);
    }
    return;
  }
  const std::int32_t space = ColorSpaceOfKind(platform::kColorFourColor);
  for (std::int32_t x = 0; x < width; ++x, row += step, bgra += 4) {
    const float process[4] = {units[row[0]], units[row[1]], units[row[2]], units[row[3]]};
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    conversion.convert(space, process, rgb, conversion.context);
    PutConverted(rgb, bgra);
  }
}

}  // namespace zelta
