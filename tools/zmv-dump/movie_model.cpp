/*
 * Gives the names and the text escaping that the output and the diagnostics use for decoded
 * values. The functions keep no state, and the names are string literals, so callers may hold the
 * pointers without freeing them.
 */
#include "tools/zmv-dump/movie_model.h"

#include <cstdio>

namespace zelta::zmv {

const char* TagName(std::uint16_t code) {
  switch (code) {
    case 0: return "TagEnd";
    case 1: return "TagFrame";
    case 2: return "TagShapeDefinition";
    case 4: return "TagSimplePlacement";
    case 9: return "TagBackground";
    case 20: return "TagLosslessBitmap";
    case 21: return "TagJpegBitmap";
    case 24: return "TagProtectMarker";
    case 25: return "TagShapeMarker";
    case 26: return "TagPlacement";
    case 35: return "TagJpegBitmapAlpha";
    case 36: return "TagLosslessBitmapAlpha";
    // Callers rely on nullptr to recognise an unknown code, so they must test it before building a
    // string.
    default: return nullptr;
  }
}

const char* FillKindName(FillKind kind) {
  switch (kind) {
    case FillKind::Solid: return "solid";
    case FillKind::LinearGradient: return "linear-gradient";
    case FillKind::RadialGradient: return "radial-gradient";
    case FillKind::Bitmap: return "bitmap";
  }
  return "unknown";
}

std::string PrintableBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    // The backslash is escaped as well, as \x5C, so that a literal backslash in the data cannot be
    // mistaken for the start of an escape.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      // An escape takes 4 characters and the terminator, 5 of the 8 bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text;
}

const char* EdgeFormName(EdgeForm form) {
  switch (form) {
    case EdgeForm::General: return "general";
    case EdgeForm::Horizontal: return "horizontal";
    case EdgeForm::Vertical: return "vertical";
    case EdgeForm::Curved: return "curved";
  }
  return "unknown";
}

}  // namespace zelta::zmv
