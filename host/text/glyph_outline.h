#pragma once
// A glyph's outline as closed contours of cubic segments, in font units (y up), read from
// FreeType without hinting. Quadratic pieces become the cubic they are exactly (control
// points two thirds of the way from each end to the quadratic's control point).
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "host/document/art.h"

namespace zelta::host {

struct GlyphOutline {
  GlyphContours contours;
  // The box of every anchor and handle: the outline lies inside it.
  float minX = 0.0f;
  float minY = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
};

// False when FreeType cannot load the glyph or its outline (a bitmap-only glyph); the
// outline is then empty.
bool LoadGlyphOutline(FT_Face face, unsigned glyph, GlyphOutline* outline);

}  // namespace zelta::host
