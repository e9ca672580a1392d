#pragma once
// Tag codes of the movie file; the tag header stores code * 64 + length.
#include <cstdint>

namespace zelta {

enum TagCode : std::uint16_t {
  TagEnd = 0,
  TagFrame = 1,
  TagShapeDefinition = 2,
  TagSimplePlacement = 4,
  TagBackground = 9,
  TagLosslessBitmap = 20,
  TagJpegBitmap = 21,
  TagProtectMarker = 24,
  TagShapeMarker = 25,
  TagPlacement = 26,
  TagJpegBitmapAlpha = 35,
  TagLosslessBitmapAlpha = 36,
};

// Whether a tag header is the 2-byte short form or the 6-byte long form.
inline constexpr bool kShortTag = false;
inline constexpr bool kLongTag = true;

}  // namespace zelta
