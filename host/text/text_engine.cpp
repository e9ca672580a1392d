/*
 * Caches on two levels: each family and style pair is looked up once, and pairs that lead to the
 * same file and face index share one FontFace.
 */
#include "host/text/text_engine.h"

namespace zelta::host {

TextEngine::TextEngine(FcConfig* config) : config_(config) {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

std::unique_ptr<TextEngine> TextEngine::WithSystemFonts() {
  return std::make_unique<TextEngine>(FcInitLoadConfigAndFonts());
}

TextEngine::~TextEngine() {
  // The order matters: found_ points into faces_, and each face must be released while the
  // FreeType library still exists.
  found_.clear();
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(library_);
  if (config_ != nullptr) FcConfigDestroy(config_);
}

FontFace* TextEngine::Open(const FontMatch& match) {
  std::unique_ptr<FontFace>& face = faces_[{match.file, match.faceIndex}];
  if (face == nullptr) face = FontFace::Open(library_, match.file, match.faceIndex);
  return face.get();
}

const FoundFace& TextEngine::Find(std::string_view family, std::string_view style) {
  const std::pair<std::string, std::string> key{family, style};
  const auto known = found_.find(key);
  if (known != found_.end()) return known->second;
  FoundFace found;
  if (config_ != nullptr && library_ != nullptr) {
    found.match = FindFont(config_, family, style);
    if (found.match) found.face = Open(*found.match);
  }
  // Failed lookups are kept too, so they are not repeated. Map elements do not move, so returned
  // references survive later insertions.
  return found_.emplace(key, std::move(found)).first->second;
}

}  // namespace zelta::host
