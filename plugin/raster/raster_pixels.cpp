#include "plugin/raster/raster_pixels.h"

#include <algorithm>

#include "platform/paint_types.h"
#include "platform/raster_types.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/paint_conversion.h"

namespace zelta {
namespace {

// In single precision, like the host's values.
std::uint8_t ColourByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(TruncateToInt32(value * 255.0f + 0.5f), 0, 255));
}

float Unit(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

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

}  // namespace

RgbConversion PlainRgbConversion() { return {PlainConvert, nullptr}; }

void ConvertRasterRow(const std::uint8_t* row, std::int32_t width, const HostPixelLayout& layout,
                      const RgbConversion& conversion, std::uint8_t* bgra) {
  const auto step = static_cast<std::size_t>(layout.bytesPerPixel);
  for (std::int32_t x = 0; x < width; ++x, row += step, bgra += 4) {
    if (layout.colorKind == platform::kRasterRgb) {
      bgra[0] = row[2];
      bgra[1] = row[1];
      bgra[2] = row[0];
      bgra[3] = layout.hasExtraChannel ? row[3] : 255;
      continue;
    }
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    if (layout.colorKind == platform::kRasterGrey) {
      const float grey = 1.0f - Unit(row[0]);
      conversion.convert(ColorSpaceOfKind(platform::kColorGrey), &grey, rgb, conversion.context);
    } else {
      const float process[4] = {Unit(row[0]), Unit(row[1]), Unit(row[2]), Unit(row[3])};
      conversion.convert(ColorSpaceOfKind(platform::kColorFourColor), process, rgb, conversion.context);
    }
    PutConverted(rgb, bgra);
  }
}

}  // namespace zelta
