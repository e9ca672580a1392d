#pragma once
// The characters of text art: runs set one after another along one baseline, each in its own
// font, size and paint. Text space is in points, y up, the first run's baseline starting at
// its origin; the matrix maps it onto the page.
#include <string>
#include <vector>

#include "host/document/paint.h"
#include "host/document/segment.h"
#include "platform/host_types.h"

namespace zelta::host {

// Glyphs are filled black and not stroked unless a run says otherwise.
inline PathStyle DefaultTextPaint() {
  PathStyle paint;
  paint.fillPaint = true;
  paint.fill = platform::GreyColor{1.0f};
  return paint;
}

// A glyph's outline as closed contours (the last segment curves back to the first), in text
// space. A glyph without contours (a space) draws nothing.
using GlyphContours = std::vector<std::vector<Segment>>;

struct TextRun {
  std::string characters;  // UTF-8
  std::string fontFamily;
  std::string fontStyle;   // empty: the family's regular style
  float fontSize = 12.0f;  // points
  // Fill and stroke of the glyphs; the clip flag and dashes are not used.
  PathStyle paint = DefaultTextPaint();
  // The outlines the run's glyphs carry (text imported from a file that had them), in the
  // order they are drawn. Text of which any run carries glyphs is drawn from the carried
  // outlines alone, without fonts: the characters stay for the user only.
  std::vector<GlyphContours> glyphs;
};

struct TextContent {
  platform::HostMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  std::vector<TextRun> runs;
};

}  // namespace zelta::host
