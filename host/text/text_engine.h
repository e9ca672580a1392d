#pragma once
// The fonts of one process: a fontconfig configuration, a FreeType library, and the faces
// opened so far (each once, with its glyph outlines), found by family and style. The host
// has one thread, so the engine is not shared between threads.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/text/font_face.h"
#include "host/text/font_lookup.h"

namespace zelta::host {

struct FoundFace {
  FontFace* face = nullptr;  // null: no font at all
  std::optional<FontMatch> match;
};

class TextEngine {
 public:
  // Takes the configuration (null: none could be made, so no font is found).
  explicit TextEngine(FcConfig* config);
  // The machine's fonts, as its fontconfig configuration lists them.
  static std::unique_ptr<TextEngine> WithSystemFonts();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The face for the family and style (font_lookup.h says how it is chosen).
  const FoundFace& Find(std::string_view family, std::string_view style);

 private:
  FontFace* Open(const FontMatch& match);

  FcConfig* config_;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
  std::map<std::pair<std::string, std::string>, FoundFace, std::less<>> found_;
};

}  // namespace zelta::host
