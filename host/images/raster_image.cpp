/*
 * Keeps the traits of the colour kinds in one table, from which names, channel counts and bit
 * depths are looked up, and derives row and image sizes from it.
 */
#include "host/images/raster_image.h"

#include <array>

namespace zelta::host {
namespace {

struct ColorsRow {
  RasterColors colors;
  std::string_view name;
  int channels;
  int bitsPerPixel;
};

constexpr std::array<ColorsRow, 6> kColors{{
    {RasterColors::kBitmap, "bitmap", 1, 1},
    {RasterColors::kGrey, "grey", 1, 8},
    {RasterColors::kGreyAlpha, "greyAlpha", 2, 16},
    {RasterColors::kRgb, "rgb", 3, 24},
    {RasterColors::kRgba, "rgba", 4, 32},
    {RasterColors::kProcess, "process", 4, 32},
}};

const ColorsRow& RowOf(RasterColors colors) {
  for (const ColorsRow& row : kColors)
    if (row.colors == colors) return row;
  // A value outside the enumeration falls back to the rgb row, so the reference returned is valid
  // for any argument.
  return kColors[3];
}

}  // namespace

int ChannelCount(RasterColors colors) { return RowOf(colors).channels; }

int BitsPerPixel(RasterColors colors) { return RowOf(colors).bitsPerPixel; }

std::string_view RasterColorsName(RasterColors colors) { return RowOf(colors).name; }

std::optional<RasterColors> RasterColorsNamed(std::string_view name) {
  for (const ColorsRow& row : kColors)
    if (row.name == name) return row.colors;
  return std::nullopt;
}

std::size_t RasterImage::RowSize() const {
  return width < 1 ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(ChannelCount(colors));
}

std::uint64_t RasterImage::PixelCount() const {
  if (width < 1 || height < 1) return 0;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// There is no range check: y must lie from 0 to height - 1. With rgb and a width of 10 a row takes
// 30 bytes, so row 2 starts at byte 60.
const std::uint8_t* RasterImage::Row(std::int32_t y) const {
  return samples.data() + static_cast<std::size_t>(y) * RowSize();
}

}  // namespace zelta::host
