/*
 * Builds closed, filled and unstroked rectangles as path art inside a Document, so drawing tests
 * get shapes without loading a file. Both AppendRectangle overloads run the same steps: the
 * document creates a path in the layer or container, MakeRectangle sets its outline, Fill its
 * paint, and the path is returned for further changes.
 */
#include "tests/render/art_building.h"

#include <gtest/gtest.h>

namespace zelta::host::testing {
namespace {

void Fill(Art& path, const Color& fill) {
  path.style.fillPaint = true;
  path.style.fill = fill;
  path.style.strokePaint = false;
}

}  // namespace

platform::ThreeColor RgbOf(float red, float green, float blue) { return {red, green, blue}; }

void MakeRectangle(Document& document, Art& path, double left, double bottom, double right, double top) {
  // Four segments must exist before the loop below writes them by index.
  EXPECT_EQ(document.ResizePath(path, 4), platform::kNoError);
  const platform::HostPoint corners[4] = {{static_cast<float>(left), static_cast<float>(top)},
                                          {static_cast<float>(right), static_cast<float>(top)},
                                          {static_cast<float>(right), static_cast<float>(bottom)},
                                          {static_cast<float>(left), static_cast<float>(bottom)}};
  // All three points of a segment coincide at the corner, which keeps the sides straight; the
  // corners run clockwise from the top left.
  for (int i = 0; i < 4; ++i) path.path.segments[i] = {corners[i], corners[i], corners[i], true};
  path.path.closed = true;
}

Art* AppendRectangle(Document& document, Layer& layer, double left, double bottom, double right,
                     double top, const Color& fill) {
  Art* path = nullptr;
  EXPECT_EQ(document.AppendArt(layer, platform::kArtTypePath, &path), platform::kNoError);
  MakeRectangle(document, *path, left, bottom, right, top);
  Fill(*path, fill);
  return path;
}

Art* AppendRectangle(Document& document, Art& container, double left, double bottom, double right,
                     double top, const Color& fill) {
  Art* path = nullptr;
  EXPECT_EQ(document.AppendChild(container, platform::kArtTypePath, &path), platform::kNoError);
  MakeRectangle(document, *path, left, bottom, right, top);
  Fill(*path, fill);
  return path;
}

}  // namespace zelta::host::testing
