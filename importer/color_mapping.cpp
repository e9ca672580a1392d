/*
 * Turns a MuPDF colour into a host colour by the type of its space. MapColor takes the components
 * of grey, CMYK and RGB directly, finds or adds a custom colour for a Separation of one ink, and
 * sends the rest through MuPDF's conversion to RGB. Components are brought into 0 to 1 on either
 * way, so that a bad number in the page does not reach the document.
 */
#include "importer/color_mapping.h"

#include <algorithm>
#include <string>

#include "importer/utf8_text.h"

namespace zelta::importer {
namespace {

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }  // NaN stays NaN: checked below

// NaN is the one value unequal to itself; it becomes 0.
float Clean(float value) { return value == value ? Unit(value) : 0.0f; }

host::Color Rgb(fz_context* context, fz_colorspace* space, const float* values) {
  float rgb[3] = {0, 0, 0};
  ConvertColor(context, space, values, fz_device_rgb(context), rgb);
  return platform::ThreeColor{Clean(rgb[0]), Clean(rgb[1]), Clean(rgb[2])};
}

// Looks up by name alone: a second separation of the same name gets the first one's definition,
// even if its alternate space differs. Null when the document adds no more, and MapColor then
// falls back to RGB.
const host::CustomColorDefinition* CustomColorFor(fz_context* context, fz_colorspace* space,
                                                   host::Document& document) {
  const char* colorant = fz_colorspace_colorant(context, space, 0);
  std::string name = HostName(colorant != nullptr && *colorant != '\0' ? colorant : "Separation");
  for (const auto& existing : document.CustomColors()) {
    if (existing->name == name) return existing.get();
  }
  host::CustomColorDefinition* definition = document.AddCustomColor();
  if (definition == nullptr) return nullptr;
  definition->name = name;
  fz_colorspace* alternate = space->u.separation.base;
  const float full = 1.0f;
  if (alternate != nullptr && fz_colorspace_type(context, alternate) == FZ_COLORSPACE_CMYK) {
    float cmyk[4] = {0, 0, 0, 0};
    ConvertColor(context, space, &full, alternate, cmyk);
    definition->value = platform::FourColor{Clean(cmyk[0]), Clean(cmyk[1]), Clean(cmyk[2]), Clean(cmyk[3])};
  } else {
    const host::Color rgb = Rgb(context, space, &full);
    // Rgb puts a ThreeColor in the variant, so this get cannot throw.
    definition->value = std::get<platform::ThreeColor>(rgb);
  }
  return definition;
}

}  // namespace

bool ConvertColor(fz_context* context, fz_colorspace* from, const float* values, fz_colorspace* to, float* out) {
  volatile int converted = 1;
  fz_try(context) { fz_convert_color(context, from, values, to, out, nullptr, fz_default_color_params); }
  fz_catch(context) {
    converted = 0;
    for (int index = 0; index < fz_colorspace_n(context, to); ++index) out[index] = 0.0f;
  }
  return converted != 0;
}

host::Color MapColor(fz_context* context, fz_colorspace* space, const float* values, host::Document& document,
                     WarningList& warnings) {
  // Black: 1 is full ink in the host's grey.
  if (space == nullptr) return platform::GreyColor{1.0f};
  switch (fz_colorspace_type(context, space)) {
    case FZ_COLORSPACE_GRAY:
      return platform::GreyColor{1.0f - Clean(values[0])};
    case FZ_COLORSPACE_CMYK:
      return platform::FourColor{Clean(values[0]), Clean(values[1]), Clean(values[2]), Clean(values[3])};
    case FZ_COLORSPACE_RGB:
      return platform::ThreeColor{Clean(values[0]), Clean(values[1]), Clean(values[2])};
    case FZ_COLORSPACE_SEPARATION:
      // MuPDF gives DeviceN this type too; the number of components tells them apart.
      if (fz_colorspace_n(context, space) == 1) {
        if (const host::CustomColorDefinition* definition = CustomColorFor(context, space, document)) {
          // A tint of 0.25 in the page becomes 0.75 here.
          return host::CustomColorPaint{definition, 1.0f - Clean(values[0])};
        }
        warnings.Add("more custom colours than the host's document holds: the rest became RGB");
      } else {
        warnings.Add("DeviceN colours (several inks at once) became RGB");
      }
      return Rgb(context, space, values);
    default:
      return Rgb(context, space, values);
  }
}

}  // namespace zelta::importer
