/*
 * Turns one host path style into the fill and line records of a movie shape. ConvertFill runs
 * first, then ApplyClippingOverride if a clipping path got no fill, then ConvertStroke; they share
 * one PaintFlags, from which the caller sets its style counts. Solid, stroke and gradient stop
 * colours go through ConvertHostColor, which reduces a custom colour to RGB before the host
 * converts it. An empty colour and a host error are separate results, so unsupported paint can be
 * dropped while the error stays kNoError.
 */
#include "plugin/vector/paint_conversion.h"

#include <algorithm>
#include <cmath>

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/fixed_matrix.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/integer_conversions.h"

namespace zelta {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr std::int32_t kGradientSquareHalf = 16384;

// In single precision, like the host's values: 0.7 gives 179 as 0.7 * 255 + 0.5 should.
std::uint8_t ColourByte(float value) {
  // The clamp absorbs components outside 0..1: 1.2 gives 306 and becomes 255, -0.1 gives -25 and
  // becomes 0.
  return static_cast<std::uint8_t>(std::clamp(TruncateToInt32(value * 255.0f + 0.5f), 0, 255));
}

// Converts values of a host space to RGB through the host; no colour without the service.
std::optional<Rgba> ConvertThroughHost(std::int32_t space, const float* values) {
  const platform::ColorConversionSuite* conversion = ColorConversionSuite();
  if (conversion == nullptr) return std::nullopt;
  float rgb[3] = {0, 0, 0};
  platform::HostBool inGamut = 0;
  conversion->ConvertSampleColor(space, values, platform::kColorSpaceRgb, rgb, &inGamut);
  return Rgba{ColourByte(rgb[0]), ColourByte(rgb[1]), ColourByte(rgb[2]), 255};
}

// A custom colour turned into a tinted RGB colour, or nothing.
std::optional<platform::HostColor> ResolveCustomColor(const platform::CustomColorPaint& custom,
                                                      platform::HostError& error) {
  const platform::CustomColorSuite* customs = CustomColorSuite();
  if (customs == nullptr) return std::nullopt;
  platform::CustomColor definition{};
  error = customs->GetCustomColor(custom.color, &definition);
  if (error != platform::kNoError) return std::nullopt;

  // Four-colour definitions become RGB first, because the tint below works on RGB components only.
  if (definition.kind == platform::kCustomFourColor) {
    const platform::ColorConversionSuite* conversion = ColorConversionSuite();
    if (conversion == nullptr) return std::nullopt;
    const float cmyk[4] = {definition.value.four.cyan, definition.value.four.magenta,
                           definition.value.four.yellow, definition.value.four.black};
    float rgb[3] = {0, 0, 0};
    platform::HostBool inGamut = 0;
    conversion->ConvertSampleColor(platform::kColorSpaceCmyk, cmyk, platform::kColorSpaceRgb, rgb,
                                   &inGamut);
    definition.kind = platform::kCustomThreeColor;
    definition.value.rgb = {rgb[0], rgb[1], rgb[2]};
  }
  // A definition of another kind yields no colour while error stays kNoError, so the caller drops
  // the paint silently.
  if (definition.kind != platform::kCustomThreeColor) return std::nullopt;

  // Moves a component towards 1.0, which is white: tint 0 leaves it alone, tint 1 gives white, and
  // 0.4 at tint 0.5 gives 0.4 + 0.5 * 0.6 = 0.7.
  const auto tint = [&](float component) {
    return std::min(component + custom.tint * (1.0f - component), 1.0f);
  };
  platform::HostColor rgb{};
  rgb.kind = platform::kColorThreeColor;
  rgb.value.rgb = {tint(definition.value.rgb.red), tint(definition.value.rgb.green),
                   tint(definition.value.rgb.blue)};
  return rgb;
}

// A gradient the host reports without stops has no colour to show, and the movie has no
// gradient without stops: its fill is dropped like other paint the movie cannot express
// (filled stays false).
platform::HostError GradientFillStyle(const platform::GradientPaint& paint,
                                      const MovieRect& shapeBounds,
                                      const platform::HostRect& artBounds, std::int32_t originX,
                                      std::int32_t originY, FillStyle& fill, bool& filled) {
  // Set before the queries, so without the gradient service or after a failed query the path still
  // counts as filled, with fill as the caller passed it. Only an empty gradient clears the flag.
  filled = true;
  const platform::GradientSuite* gradients = GradientSuite();
  if (gradients == nullptr) return platform::kNoError;
  std::int16_t type = 0;
  std::int16_t count = 0;
  platform::HostError error = gradients->GetGradientType(paint.gradient, &type);
  if (error == platform::kNoError) error = gradients->GetGradientStopCount(paint.gradient, &count);
  if (error != platform::kNoError) return error;
  if (count <= 0) {
    filled = false;
    return platform::kNoError;
  }

  fill.kind = GradientFill;
  fill.isLinear = type == platform::kGradientLinear ? 1 : 0;
  // Stops beyond kMaxGradientStops are left out; the cap also keeps the loop inside the ratio and
  // colour arrays.
  fill.gradientCount = std::min<std::int32_t>(count, kMaxGradientStops);
  for (std::int16_t i = 0; i < fill.gradientCount && error == platform::kNoError; ++i) {
    platform::GradientStop stop{};
    error = gradients->GetNthGradientStop(paint.gradient, i, &stop);
    if (error != platform::kNoError) break;
    // The ramp point is a percentage and the result is truncated, not rounded as in ColourByte: 50
    // gives 127.5 and is stored as 127.
    fill.gradientRatios[i] =
        static_cast<std::uint8_t>(std::clamp(TruncateToInt32(stop.rampPoint * 0.01 * 255.0), 0, 255));
    if (std::optional<Rgba> colour = ConvertHostColor(stop.color, error)) {
      fill.gradientColours[i] = *colour;
    }
  }
  fill.gradientMatrix =
      GradientFillMatrix(paint, fill.isLinear != 0, shapeBounds, artBounds, originX, originY);
  return error;
}

// The matrix record holds values of at most 31 significant bits (a 5-bit count): a gradient
// of absurd scale is flattened to the largest the record can say instead of corrupting it.
void FitMatrixRecord(FixedMatrix& m) {
  // 2^30 - 1 needs 30 magnitude bits and a sign bit, which makes the 31 the record allows.
  constexpr std::int32_t kLargest = (1 << 30) - 1;
  for (std::int32_t* value : {&m.a, &m.b, &m.c, &m.d, &m.tx, &m.ty}) {
    *value = std::clamp(*value, -kLargest, kLargest);
  }
}

}  // namespace

std::int32_t ColorSpaceOfKind(std::int32_t kind) {
  switch (kind) {
    case platform::kColorGrey: return platform::kColorSpaceGrey;
    case platform::kColorFourColor: return platform::kColorSpaceCmyk;
    case platform::kColorThreeColor: return platform::kColorSpaceRgb;
    default: return -1;
  }
}

// Only the custom colour path writes error, so callers must initialise it before the call.
std::optional<Rgba> ConvertHostColor(const platform::HostColor& color, platform::HostError& error) {
  platform::HostColor resolved = color;
  if (color.kind == platform::kColorCustom) {
    std::optional<platform::HostColor> custom = ResolveCustomColor(color.value.custom, error);
    if (!custom) return std::nullopt;
    // ResolveCustomColor returns three-colour values only, so one pass through the switch is
    // enough and no second lookup is needed.
    resolved = *custom;
  }
  switch (resolved.kind) {
    case platform::kColorGrey: {
      // The grey scale is inverted for the conversion: a host value of 0.25 is passed on as 0.75.
      const float grey = 1.0f - resolved.value.grey.grey;
      return ConvertThroughHost(platform::kColorSpaceGrey, &grey);
    }
    case platform::kColorFourColor: {
      const float cmyk[4] = {resolved.value.four.cyan, resolved.value.four.magenta,
                             resolved.value.four.yellow, resolved.value.four.black};
      return ConvertThroughHost(platform::kColorSpaceCmyk, cmyk);
    }
    case platform::kColorThreeColor: {
      const float rgb[3] = {resolved.value.rgb.red, resolved.value.rgb.green, resolved.value.rgb.blue};
      // RGB takes the host route too, so without the conversion service even plain RGB paint has
      // no colour.
      return ConvertThroughHost(platform::kColorSpaceRgb, rgb);
    }
    default:
      return std::nullopt;
  }
}

FixedMatrix GradientFillMatrix(const platform::GradientPaint& gradient, bool isLinear,
                               const MovieRect& shapeBounds, const platform::HostRect& artBounds,
                               std::int32_t originX, std::int32_t originY) {
  const MovieRect square{-kGradientSquareHalf, kGradientSquareHalf, -kGradientSquareHalf,
                         kGradientSquareHalf};
  FixedMatrix m;
  RectMappingMatrix(square, shapeBounds, m);
  // A radial gradient takes the larger scale on both axes, so its circle stays round and still
  // spans the longer side: scales of 2 and 1 both become 2.
  if (!isLinear) m.a = m.d = std::max(m.a, m.d);

  FixedMatrix host;
  // The host matrix is brought to 16.16, where 1.5 becomes 98304. Only its rotation is used: the
  // scales that DecomposeMatrix returns are not read again.
  host.a = TruncateToInt32(gradient.matrix.a * 65536.0);
  host.b = TruncateToInt32(gradient.matrix.b * 65536.0);
  host.c = TruncateToInt32(gradient.matrix.c * 65536.0);
  host.d = TruncateToInt32(gradient.matrix.d * 65536.0);
  std::int32_t scales[2] = {0, 0};
  Fixed theta = 0;
  DecomposeMatrix(host, scales, theta);
  // The host's angle runs anticlockwise with y up; the movie's y axis points down, so the
  // turn is negated as the gradient's own angle is below.
  FixedMatrix rotation;
  RotationMatrix(-theta, rotation);
  ConcatMatrix(rotation, m, m);

  if (isLinear) {
    // Degrees in 16.16 with the turn negated: 30 becomes -1966080. Linear gradients end here, so
    // length, highlight and origin affect radial ones only.
    RotationMatrix(TruncateToInt32(gradient.angle * -65536.0), rotation);
    ConcatMatrix(rotation, m, m);
    FitMatrixRecord(m);
    return m;
  }

  const float width = artBounds.right - artBounds.left;
  const float height = artBounds.top - artBounds.bottom;
  // Flat art skips the scaling, which also keeps a zero extent out of the division.
  if (width != 0.0f && height != 0.0f) {
    // Length is measured against half the longer side: art of 200 by 100 with length 50 gives 50 /
    // 100 = 0.5, so k is 32768.
    const float scale = gradient.length / (std::max(width, height) * 0.5f);
    const Fixed k = TruncateToInt32(scale * 65536.0f);
    FixedMatrix scaling;
    ScaleMatrix(k, k, scaling);
    ConcatMatrix(scaling, m, m);
  }
  if (gradient.angle != 0.0f) {
    const float radius = gradient.highlightFactor * gradient.length;
    const float alpha = gradient.angle * kDegreesToRadians;
    // The highlight lies radius away from the gradient origin along the angle, in twips. With
    // factor 0.5, length 100, angle 90 and origin (10, 20), x is 200 and y is (50 + 20) * 20 =
    // 1400.
    const std::int64_t x = TruncateHalfUp((radius * std::cos(alpha) + gradient.origin.h) * 20.0f);
    const std::int64_t y = TruncateHalfUp((radius * std::sin(alpha) + gradient.origin.v) * 20.0f);
    // Replaces the translation in m. The differences are formed in 64 bits and then saturated, and
    // y is subtracted from originY because the movie's axis points down.
    m.tx = SaturateToInt32(x - originX);
    m.ty = SaturateToInt32(std::int64_t{originY} - y);
  }
  // Must come last, since the saturated translation can still exceed what the record holds.
  FitMatrixRecord(m);
  return m;
}

platform::HostError ConvertFill(const platform::PathStyle& style, const MovieRect& shapeBounds,
                                const platform::HostRect& artBounds, std::int32_t originX,
                                std::int32_t originY, FillStyle& fill, PaintFlags& flags) {
  // Without fill paint the flags stay untouched, so an open path remains open.
  if (style.fillPaint == 0) return platform::kNoError;
  platform::HostError error = platform::kNoError;
  const platform::HostColor& color = style.fill.color;
  if (color.kind == platform::kColorGradient) {
    if (color.value.gradient.gradient != nullptr) {
      error = GradientFillStyle(color.value.gradient, shapeBounds, artBounds, originX, originY, fill,
                                flags.filled);
    }
  } else if (std::optional<Rgba> colour = ConvertHostColor(color, error)) {
    fill.kind = SolidFill;
    fill.colour = *colour;
    flags.filled = true;
  }
  // Relies on flags.closed already holding the host's answer. It runs whenever fill paint is on,
  // even if no colour came out, and wasOpen records that the closing was added here.
  if (!flags.closed) {
    flags.wasOpen = true;
    flags.closed = true;
  }
  return error;
}

// Must run before ConvertStroke, which replaces the red line's colour and width when the path has
// a convertible stroke of its own.
void ApplyClippingOverride(FillStyle& fill, LineStyle& line, PaintFlags& flags) {
  fill.kind = SolidFill;
  fill.colour = Rgba{255, 0, 0, 255};
  flags.filled = true;
  line.colour = Rgba{255, 0, 0, 255};
  line.width = 1;
  flags.stroked = true;
}

platform::HostError ConvertStroke(const platform::PathStyle& style, LineStyle& line,
                                  PaintFlags& flags) {
  // flags.stroked is not cleared here, so the line of a clipping override survives a path without
  // stroke.
  if (style.strokePaint == 0) {
    line.width = 1;  // what a line style without a stroke is left with
    return platform::kNoError;
  }
  platform::HostError error = platform::kNoError;
  if (std::optional<Rgba> colour = ConvertHostColor(style.stroke.color, error)) {
    line.colour = *colour;
    flags.stroked = true;
  }
  // Points become twips: 2.5 gives 50, a hairline of 0.01 truncates to 0 and is raised to 1, and
  // 4000 gives 80000 and is cut to 65535.
  line.width = std::clamp(TruncateToInt32(style.stroke.width * 20.0f), 1, kMaxLineWidthTwips);
  return error;
}

}  // namespace zelta
