#pragma once
// Colour conversion between the host's sample spaces: grey (1: one intensity, 0 black,
// 1 white), RGB (2: red, green, blue) and CMYK (4: cyan, magenta, yellow, black). Values
// are clamped to 0..1 (a NaN counts as 0) before and after the conversion.
//
//   grey -> RGB   r = g = b = intensity
//   RGB  -> grey  intensity = 0.30 r + 0.59 g + 0.11 b
//   CMYK -> RGB   r = (1 - c)(1 - k), g = (1 - m)(1 - k), b = (1 - y)(1 - k)
//   RGB  -> CMYK  k = 1 - max(r, g, b); c = (1 - r - k) / (1 - k), m and y alike
//                 (c = m = y = 0 for black)
//   grey -> CMYK  c = m = y = 0, k = 1 - intensity
//   CMYK -> grey  through RGB
//   a space to itself: the clamped values
#include <array>
#include <cstdint>
#include <optional>

namespace zelta::host {

// Number of values of a space, or 0 for an unknown space.
int ColorSpaceComponentCount(std::int32_t space);

struct ConvertedColor {
  std::array<float, 4> values{};
  // False when a source value had to be clamped into 0..1.
  bool inGamut = true;
};

// None for an unknown space. source holds ColorSpaceComponentCount(sourceSpace) values.
std::optional<ConvertedColor> ConvertColor(std::int32_t sourceSpace, const float* source,
                                           std::int32_t destinationSpace);

// Grey or CMYK to RGB, the conversions raster art asks for once a pixel: the values and the
// in-gamut flag of ConvertColor, without its generality. False (nothing written) for other
// spaces.
bool ConvertToRgb(std::int32_t sourceSpace, const float* source, float* rgb, bool* inGamut);

}  // namespace zelta::host
