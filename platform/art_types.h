#pragma once
#include <cstdint>

namespace platform {

// Art types as the host reports them.
enum ArtType : std::int16_t {
  kArtTypeGeneric = 0,  // chart items and other generic art
  kArtTypeGroup = 1,
  kArtTypePath = 2,
  kArtTypeCompoundPath = 3,
  kArtTypeText = 4,
  kArtTypeTextPath = 5,
  kArtTypeTextRun = 6,
  kArtTypePlaced = 7,
  kArtTypeMystery = 8,
  kArtTypeRaster = 9,
  kArtTypePluginArt = 10,
  kArtTypeMesh = 11,
};

// Bits of the art attribute word.
inline constexpr std::int32_t kArtSelected = 1;
inline constexpr std::int32_t kArtLocked = 2;
inline constexpr std::int32_t kArtHidden = 4;

// Where new or duplicated art goes relative to its reference art.
inline constexpr std::int16_t kPlaceAbove = 1;          // becomes the reference's previous sibling
inline constexpr std::int16_t kPlaceBelow = 2;          // becomes the reference's next sibling
inline constexpr std::int16_t kPlaceInsideOnTop = 3;    // first child of the reference group
inline constexpr std::int16_t kPlaceInsideOnBottom = 4; // last child of the reference group

// What an art set is filled with: an art type and a masked attribute value.
struct ArtCriterion {
  std::int16_t type;
  std::int32_t whichAttributes;  // mask
  std::int32_t attributes;       // value under the mask
};

}  // namespace platform
