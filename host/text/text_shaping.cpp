/*
 * Shapes one run's UTF-8 text with HarfBuzz and converts the resulting positions from font units
 * to points.
 */
#include "host/text/text_shaping.h"

#include <cmath>

namespace zelta::host {

bool IsUsableFontSize(float size) { return std::isfinite(size) && size > 0.0f; }

void ShapeRun(FontFace& face, const TextRun& run, hb_buffer_t* buffer, std::vector<ShapedGlyph>* glyphs) {
  glyphs->clear();
  // Clearing also unsets the direction, script and language left from the run before, so the guess
  // below is made afresh from this run's text.
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, run.characters.data(), static_cast<int>(run.characters.size()), 0,
                     static_cast<int>(run.characters.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.Shaper(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  const double scale = static_cast<double>(run.fontSize) / face.UnitsPerEm();
  glyphs->reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index, not a character. At size 12 with 2048 units
    // per em, an advance of 1024 becomes 6 points.
    glyphs->push_back({infos[i].codepoint, positions[i].x_offset * scale, positions[i].y_offset * scale,
                       positions[i].x_advance * scale, positions[i].y_advance * scale});
  }
}

}  // namespace zelta::host
