#pragma once
// One font file's face, opened for shaping (HarfBuzz, in font units) and for outlines
// (FreeType, unscaled), with the outlines of the glyphs used so far kept: an outline in font
// units serves every size.
#include <memory>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "host/text/glyph_outline.h"

namespace zelta::host {

class FontFace {
 public:
  // Null when the file cannot be opened as a scalable font.
  static std::unique_ptr<FontFace> Open(FT_Library library, const std::string& file, int faceIndex);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  hb_font_t* Shaper() const { return font_; }
  double UnitsPerEm() const { return unitsPerEm_; }
  // The glyph's outline; empty for a glyph without one (a space, or one FreeType cannot
  // read). The reference stays valid as long as the face.
  const GlyphOutline& Outline(unsigned glyph);

 private:
  FontFace(FT_Face face, hb_font_t* font, double unitsPerEm);

  FT_Face face_;
  hb_font_t* font_;
  double unitsPerEm_;
  std::unordered_map<unsigned, GlyphOutline> outlines_;
};

}  // namespace zelta::host
