/*
 * Opens the same file in FreeType for outlines and in HarfBuzz for shaping, and ties both handles
 * to one object that frees them together. Outlines are read on first request and then kept.
 */
#include "host/text/font_face.h"

namespace zelta::host {

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& file, int faceIndex) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), faceIndex, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (blob == nullptr) {
    FT_Done_Face(face);
    return nullptr;
  }
  hb_face_t* shapingFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // HarfBuzz counts references: the face keeps the blob alive and the font keeps the face, so the
  // local references can be dropped at once.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(shapingFace);
  hb_face_destroy(shapingFace);
  // Positions in font units, like the unscaled outlines.
  const int units = face->units_per_EM;
  hb_font_set_scale(font, units, units);
  return std::unique_ptr<FontFace>(new FontFace(face, font, units));
}

FontFace::FontFace(FT_Face face, hb_font_t* font, double unitsPerEm)
    : face_(face), font_(font), unitsPerEm_(unitsPerEm) {}

FontFace::~FontFace() {
  hb_font_destroy(font_);
  FT_Done_Face(face_);
}

const GlyphOutline& FontFace::Outline(unsigned glyph) {
  const auto found = outlines_.find(glyph);
  if (found != outlines_.end()) return found->second;
  // The entry is made before loading, so a glyph that fails stays cached as empty and is not tried
  // again. Rehashing does not move the map's elements, which keeps earlier references valid.
  GlyphOutline& outline = outlines_[glyph];
  LoadGlyphOutline(face_, glyph, &outline);
  return outline;
}

}  // namespace zelta::host
