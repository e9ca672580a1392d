#pragma once
// Finding the font file for a family and style through fontconfig.
//
// The family is taken as asked when fontconfig has it (any of a font's family names, letter
// case ignored); the style's words pick the face within the family (an exact style name
// first, then weight, slant and width words such as "Bold", "Italic", "Condensed"; the
// family's closest face when it has no such style). A family the machine does not have
// falls back to DejaVu Sans in the same style, and without DejaVu Sans to the font
// fontconfig itself prefers for the request. No match at all (no fonts) is none.
#include <optional>
#include <string>
#include <string_view>

#include <fontconfig/fontconfig.h>

namespace zelta::host {

inline constexpr std::string_view kFallbackFontFamily = "DejaVu Sans";

struct FontMatch {
  std::string file;
  int faceIndex = 0;
  std::string family;  // the family name that was matched
  std::string style;   // the face's style name
  bool fallback = false;  // the family asked for was not found
};

std::optional<FontMatch> FindFont(FcConfig* config, std::string_view family, std::string_view style);

}  // namespace zelta::host
