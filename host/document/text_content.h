#pragma once
// The characters of text art: runs set one after another along one baseline, each in its own
// font, size and paint. Text space is in points, y up, the first run's baseline starting at
// its origin; the matrix maps it onto the page.
#include <string>
#include <vector>

#include "host/document/paint.h"
#include "platform/host_types.h"

namespace zelta::host {

// Glyphs are filled black and not stroked unless a run says otherwise.
inline PathStyle DefaultTextPaint() {
  PathStyle paint;
  paint.fillPaint = true;
  paint.fill = platform::GreyColor{1.0f};
  return paint;
}

struct TextRun {
  std::string characters;  // UTF-8
  std::string fontFamily;
  std::string fontStyle;   // empty: the family's regular style
  float fontSize = 12.0f;  // points
  // Fill and stroke of the glyphs; the clip flag and dashes are not used.
  PathStyle paint = DefaultTextPaint();
};

struct TextContent {
  platform::HostMatrix matrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  std::vector<TextRun> runs;
};

}  // namespace zelta::host
