#pragma once
// The fill and line styles that head a shape definition, filled in by the converters.
#include <cstdint>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/rgba.h"

namespace zelta {

enum FillKind : std::int32_t {
  SolidFill = 0x00,
  GradientFill = 0x10,
  BitmapFill = 0x40,
};

inline constexpr std::int32_t kMaxGradientStops = 8;
inline constexpr std::int32_t kMaxFillStyles = 10;
inline constexpr std::int32_t kMaxLineStyles = 4;

struct FillStyle {
  std::int32_t kind = SolidFill;
  Rgba colour;
  Rgba gradientColours[kMaxGradientStops];
  std::uint8_t gradientRatios[kMaxGradientStops] = {};
  FixedMatrix gradientMatrix;
  std::int32_t isLinear = 0;
  std::int32_t gradientCount = 0;
  std::int32_t bitmapId = 0;
  // Added to 0x40 in the written kind byte.
  std::int32_t bitmapVariant = 0;
  FixedMatrix bitmapMatrix;
};

struct LineStyle {
  Rgba colour;
  std::int32_t width = 0;  // twips
};

// Style index 0 in the shape records means "none", so fills[0] is fill style 1.
struct StyleTable {
  std::int32_t fillCount = 0;
  FillStyle fills[kMaxFillStyles];
  std::int32_t lineCount = 0;
  LineStyle lines[kMaxLineStyles];
};

}  // namespace zelta
