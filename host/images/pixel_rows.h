#pragma once
// Rows of inline pixels in document files: hex digits, two per channel byte, the channels of
// a pixel in the image's order; spaces between bytes are ignored. Written with one space
// between pixels ("ff0000 00ff00").
#include <cstdint>
#include <string>
#include <string_view>

#include "host/images/raster_image.h"

namespace zelta::host {

// Reads one row of width pixels into out (width * ChannelCount(colors) bytes). Empty on
// success; otherwise the reason. A bitmap row holds 00 and ff only.
std::string ParseHexRow(std::string_view text, RasterColors colors, std::int32_t width,
                        std::uint8_t* out);

std::string HexRow(const std::uint8_t* samples, RasterColors colors, std::int32_t width);

}  // namespace zelta::host
