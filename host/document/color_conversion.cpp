/*
 * Converts colours by clamping the source, going through RGB and clamping the result; a space to
 * itself and grey to CMYK take their values straight from the source. ConvertToRgb is a shorter
 * path for grey and CMYK that has to give the same values and flag as ConvertColor, so a change to
 * the formulas or the clamping must hold for both.
 */
#include "host/document/color_conversion.h"

#include <algorithm>
#include <cmath>

#include "platform/paint_types.h"

namespace zelta::host {
namespace {

float Clamp01(float value) {
  // std::clamp would hand a NaN back unchanged, since both of its comparisons are false.
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, 0.0f, 1.0f);
}

struct Rgb {
  float red;
  float green;
  float blue;
};

Rgb RgbFromGrey(float intensity) { return {intensity, intensity, intensity}; }

Rgb RgbFromCmyk(float cyan, float magenta, float yellow, float black) {
  return {(1.0f - cyan) * (1.0f - black), (1.0f - magenta) * (1.0f - black),
          (1.0f - yellow) * (1.0f - black)};
}

float GreyFromRgb(const Rgb& rgb) {
  return 0.30f * rgb.red + 0.59f * rgb.green + 0.11f * rgb.blue;
}

std::array<float, 4> CmykFromRgb(const Rgb& rgb) {
  const float black = 1.0f - std::max({rgb.red, rgb.green, rgb.blue});
  // Pure black would divide by zero below. Otherwise (0.5, 0.25, 0) gives black 0.5 and then (0,
  // 0.5, 1, 0.5).
  if (black >= 1.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
  const float rest = 1.0f - black;
  return {(1.0f - rgb.red - black) / rest, (1.0f - rgb.green - black) / rest,
          (1.0f - rgb.blue - black) / rest, black};
}

}  // namespace

bool ConvertToRgb(std::int32_t sourceSpace, const float* source, float* rgb, bool* inGamut) {
  if (sourceSpace == platform::kColorSpaceGrey) {
    const float intensity = Clamp01(source[0]);
    *inGamut = intensity == source[0];
    rgb[0] = rgb[1] = rgb[2] = intensity;
    return true;
  }
  if (sourceSpace != platform::kColorSpaceCmyk) return false;
  float in[4];
  bool clamped = false;
  for (int i = 0; i < 4; ++i) {
    in[i] = Clamp01(source[i]);
    // A NaN differs from its clamped 0, so it counts as out of gamut too.
    clamped = clamped || !(in[i] == source[i]);
  }
  *inGamut = !clamped;
  const Rgb converted = RgbFromCmyk(in[0], in[1], in[2], in[3]);
  rgb[0] = Clamp01(converted.red);
  rgb[1] = Clamp01(converted.green);
  rgb[2] = Clamp01(converted.blue);
  return true;
}

int ColorSpaceComponentCount(std::int32_t space) {
  switch (space) {
    case platform::kColorSpaceGrey: return 1;
    case platform::kColorSpaceRgb: return 3;
    case platform::kColorSpaceCmyk: return 4;
    default: return 0;
  }
}

std::optional<ConvertedColor> ConvertColor(std::int32_t sourceSpace, const float* source,
                                           std::int32_t destinationSpace) {
  const int sourceCount = ColorSpaceComponentCount(sourceSpace);
  // The count also bounds the loop below, and rejecting unknown spaces here lets the default cases
  // further down stand for CMYK.
  if (sourceCount == 0 || ColorSpaceComponentCount(destinationSpace) == 0) return std::nullopt;
  ConvertedColor result;
  std::array<float, 4> in{};
  for (int i = 0; i < sourceCount; ++i) {
    in[i] = Clamp01(source[i]);
    if (!(in[i] == source[i])) result.inGamut = false;
  }
  if (sourceSpace == destinationSpace) {
    // Slots beyond the space's own count are still zero from the initialiser.
    result.values = in;
    return result;
  }
  Rgb rgb{};
  switch (sourceSpace) {
    case platform::kColorSpaceGrey: rgb = RgbFromGrey(in[0]); break;
    case platform::kColorSpaceRgb: rgb = {in[0], in[1], in[2]}; break;
    default: rgb = RgbFromCmyk(in[0], in[1], in[2], in[3]); break;
  }
  switch (destinationSpace) {
    case platform::kColorSpaceGrey: result.values = {GreyFromRgb(rgb), 0.0f, 0.0f, 0.0f}; break;
    case platform::kColorSpaceRgb: result.values = {rgb.red, rgb.green, rgb.blue, 0.0f}; break;
    default:
      result.values = sourceSpace == platform::kColorSpaceGrey
                          ? std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f - in[0]}
                          : CmykFromRgb(rgb);
      break;
  }
  // Rounding in the formulas can leave a value just outside the range.
  for (float& value : result.values) value = Clamp01(value);
  return result;
}

}  // namespace zelta::host
