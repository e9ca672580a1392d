/*
 * Dispatches on the kind of colour, lays its components out as floats and has ConvertColor bring
 * them to the RGB space; values that are already RGB take the same route. A custom colour is
 * converted from its definition first and tinted afterwards, so the tint works on RGB components.
 * A kind that no branch handles and a conversion that fails both come back as an empty optional.
 */
#include "host/render/paint_rgb.h"

#include <algorithm>

#include "host/document/color_conversion.h"

namespace zelta::host {
namespace {

constexpr std::int32_t kGreySpace = 1;
constexpr std::int32_t kRgbSpace = 2;
constexpr std::int32_t kCmykSpace = 4;

std::optional<Rgb> Converted(std::int32_t space, const float* values) {
  const std::optional<ConvertedColor> rgb = ConvertColor(space, values, kRgbSpace);
  if (!rgb) return std::nullopt;
  return Rgb{rgb->values[0], rgb->values[1], rgb->values[2]};
}

std::optional<Rgb> CustomRgb(const CustomColorPaint& paint) {
  if (paint.color == nullptr) return std::nullopt;
  std::optional<Rgb> base;
  if (const auto* process = std::get_if<platform::FourColor>(&paint.color->value)) {
    const float cmyk[4] = {process->cyan, process->magenta, process->yellow, process->black};
    base = Converted(kCmykSpace, cmyk);
  } else {
    // A definition that is neither four-colour nor three-colour would make std::get throw here.
    const auto& rgb = std::get<platform::ThreeColor>(paint.color->value);
    const float values[3] = {rgb.red, rgb.green, rgb.blue};
    base = Converted(kRgbSpace, values);
  }
  if (!base) return std::nullopt;
  const double tint = std::clamp(static_cast<double>(paint.tint), 0.0, 1.0);
  // Moves each component the tint's share of the way to 1: 0.2 at tint 0.5 becomes 0.2 + 0.5 x 0.8
  // = 0.6.
  for (double& component : *base) component = std::min(1.0, component + tint * (1.0 - component));
  return base;
}

}  // namespace

std::optional<Rgb> SolidRgb(const Color& color) {
  if (const auto* grey = std::get_if<platform::GreyColor>(&color)) {
    // Turns ink into brightness, so ink 0.25 is passed on as 0.75.
    const float intensity = 1.0f - std::clamp(grey->grey, 0.0f, 1.0f);
    return Converted(kGreySpace, &intensity);
  }
  if (const auto* process = std::get_if<platform::FourColor>(&color)) {
    const float cmyk[4] = {process->cyan, process->magenta, process->yellow, process->black};
    return Converted(kCmykSpace, cmyk);
  }
  if (const auto* rgb = std::get_if<platform::ThreeColor>(&color)) {
    const float values[3] = {rgb->red, rgb->green, rgb->blue};
    return Converted(kRgbSpace, values);
  }
  if (const auto* custom = std::get_if<CustomColorPaint>(&color)) return CustomRgb(*custom);
  return std::nullopt;
}

}  // namespace zelta::host
