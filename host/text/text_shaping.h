#pragma once
// Shaping one run with HarfBuzz: its glyphs in visual order with their offsets and
// advances in points (text space, y up), kerning and ligatures as the font's default
// features give them.
#include <vector>

#include <hb.h>

#include "host/document/text_content.h"
#include "host/text/font_face.h"

namespace zelta::host {

struct ShapedGlyph {
  unsigned glyph = 0;
  double xOffset = 0.0;
  double yOffset = 0.0;
  double xAdvance = 0.0;
  double yAdvance = 0.0;
};

// The font size must be positive and finite. buffer is reused between runs.
void ShapeRun(FontFace& face, const TextRun& run, hb_buffer_t* buffer, std::vector<ShapedGlyph>* glyphs);

// True for a size a run can be set in: positive and finite.
bool IsUsableFontSize(float size);

}  // namespace zelta::host
