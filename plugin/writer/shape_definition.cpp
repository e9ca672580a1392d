/*
 * Writes the front of a shape tag in order: id, bounds, fill styles, line styles.
 * BeginShapeDefinitionTag opens the tag and calls WriteFillStyle and WriteLineStyle for each
 * entry, but does not end the tag, so the caller must add the shape records and then close it.
 */
#include "plugin/writer/shape_definition.h"

#include <algorithm>

#include "plugin/writer/tag_codes.h"

namespace zelta {
namespace {

// The clamped count serves both as the written count and as the loop limit, so the two match and
// the fixed arrays are not overrun: 12 gradient stops become 8, and -1 becomes 0.
std::int32_t ClampCount(std::int32_t count, std::int32_t capacity) {
  return std::clamp(count, 0, capacity);
}

}  // namespace

void WriteFillStyle(TagStream& stream, const FillStyle& fill) {
  switch (fill.kind) {
    case GradientFill: {
      stream.WriteU8(fill.isLinear != 0 ? 0x10u : 0x12u);
      stream.WriteMatrix(&fill.gradientMatrix);
      const std::int32_t stops = ClampCount(fill.gradientCount, kMaxGradientStops);
      stream.WriteU8(static_cast<std::uint32_t>(stops));
      for (std::int32_t stop = 0; stop < stops; ++stop) {
        stream.WriteU8(fill.gradientRatios[stop]);
        stream.WriteColour(fill.gradientColours[stop], false);
      }
      break;
    }
    case BitmapFill:
      // The variant is added to the base kind, so a variant of 1 writes 0x41.
      stream.WriteU8(static_cast<std::uint32_t>(BitmapFill) +
                     static_cast<std::uint32_t>(fill.bitmapVariant));
      stream.WriteU16(static_cast<std::uint32_t>(fill.bitmapId));
      stream.WriteMatrix(&fill.bitmapMatrix);
      break;
    default:
      // Solid, and any kind no caller makes: a solid fill of its colour keeps the entries in
      // step with the written count.
      stream.WriteU8(SolidFill);
      stream.WriteColour(fill.colour, false);
      break;
  }
}

void WriteLineStyle(TagStream& stream, const LineStyle& line) {
  stream.WriteU16(static_cast<std::uint32_t>(line.width));
  stream.WriteColour(line.colour, false);
}

void BeginShapeDefinitionTag(TagStream& stream, std::int32_t id, const MovieRect& bounds,
                             const StyleTable& styles) {
  stream.BeginTag(TagShapeDefinition, kLongTag);
  stream.WriteU16(static_cast<std::uint32_t>(id));
  stream.WriteRect(bounds);
  const std::int32_t fillCount = ClampCount(styles.fillCount, kMaxFillStyles);
  stream.WriteU8(static_cast<std::uint32_t>(fillCount));
  for (std::int32_t index = 0; index < fillCount; ++index)
    WriteFillStyle(stream, styles.fills[index]);
  const std::int32_t lineCount = ClampCount(styles.lineCount, kMaxLineStyles);
  // The line count is written even when it is 0, because the shape records come straight after it.
  stream.WriteU8(static_cast<std::uint32_t>(lineCount));
  for (std::int32_t index = 0; index < lineCount; ++index)
    WriteLineStyle(stream, styles.lines[index]);
}

}  // namespace zelta
