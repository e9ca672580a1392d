#pragma once
// A host path style becomes at most one fill style and one line style.
#include <cstdint>
#include <optional>

#include "platform/host_types.h"
#include "platform/paint_types.h"
#include "plugin/vector/geometry_types.h"
#include "plugin/writer/rgba.h"
#include "plugin/writer/shape_styles.h"

namespace zelta {

inline constexpr std::int32_t kMaxLineWidthTwips = 0xFFFF;

// What paint conversion tells path conversion.
struct PaintFlags {
  bool filled = false;
  bool stroked = false;
  bool wasOpen = false;  // an open path closed for its fill
  bool closed = false;
};

// Host colour kind -> conversion space, or -1.
std::int32_t ColorSpaceOfKind(std::int32_t kind);

// The colour as 8-bit RGB with alpha 255; no colour when the kind cannot be converted.
// Host failures of the custom colour query land in error.
std::optional<Rgba> ConvertHostColor(const platform::HostColor& color, platform::HostError& error);

// The gradient square (-16384..16384) mapped onto the shape.
FixedMatrix GradientFillMatrix(const platform::GradientPaint& gradient, bool isLinear,
                               const MovieRect& shapeBounds, const platform::HostRect& artBounds,
                               std::int32_t originX, std::int32_t originY);

// Sets fill and flags.filled; closes an open filled path (flags.wasOpen, flags.closed).
platform::HostError ConvertFill(const platform::PathStyle& style, const MovieRect& shapeBounds,
                                const platform::HostRect& artBounds, std::int32_t originX,
                                std::int32_t originY, FillStyle& fill, PaintFlags& flags);

// A clipping path without fill gets a red fill and a red line.
void ApplyClippingOverride(FillStyle& fill, LineStyle& line, PaintFlags& flags);

// Sets line and flags.stroked. The width is taken whenever the stroke is present; it is at
// least 1 twip and at most the 16 bits the movie stores.
platform::HostError ConvertStroke(const platform::PathStyle& style, LineStyle& line,
                                  PaintFlags& flags);

}  // namespace zelta
