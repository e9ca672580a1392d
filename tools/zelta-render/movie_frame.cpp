/*
 * Computes the movie's rectangle in twips, 20 to a point, and returns it in points. The artboard
 * mode takes its size from the document setup; the others have ContentBounds walk the visible
 * layers, where AccumulateLeaves descends to the leaves and Widen grows one Bounds with each. Page
 * y grows upward while the frame's y grows downward, so top is the larger page y and ymin is
 * subtracted from the origin.
 */
#include "tools/zelta-render/movie_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/document/art_bounds.h"

namespace zelta::render {
namespace {

constexpr std::int32_t kBorderTwips = 400;

// Toward zero, saturating.
std::int32_t Truncated(double value) {
  // The negated test also catches NaN, which compares false and so gives the minimum. The cast
  // below then sees only values that fit.
  if (!(value > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(value < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// The empty flag tells no art yet from art at the zero rectangle. The first leaf sets all four
// sides; without the flag the initial zeros would hold left and bottom at 0.
struct Bounds {
  bool empty = true;
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// Single precision, as the host hands bounds out; art without geometry is the zero
// rectangle at the page origin.
void Widen(Bounds& bounds, const host::Art& art) {
  const std::optional<host::Extent> extent = host::ArtExtent(art, {0.0f, 0.0f}, 0.0);
  const float left = extent ? static_cast<float>(extent->minX) : 0.0f;
  const float right = extent ? static_cast<float>(extent->maxX) : 0.0f;
  const float top = extent ? static_cast<float>(extent->maxY) : 0.0f;
  const float bottom = extent ? static_cast<float>(extent->minY) : 0.0f;
  if (bounds.empty) {
    bounds = {false, std::max(left, 0.0f), std::max(top, 0.0f), std::max(right, 0.0f), std::max(bottom, 0.0f)};
    return;
  }
  // The raw side is compared and the clamped one stored: with bounds.left at 10, a leaf starting
  // at -5 sets it to 0.
  if (left < bounds.left) bounds.left = std::max(left, 0.0f);
  if (right > bounds.right) bounds.right = std::max(right, 0.0f);
  if (top > bounds.top) bounds.top = std::max(top, 0.0f);
  if (bottom < bounds.bottom) bounds.bottom = std::max(bottom, 0.0f);
}

void AccumulateLeaves(Bounds& bounds, const host::Art* art) {
  for (; art != nullptr; art = art->next) {
    // An object with children counts only through them, not by its own extent. One without
    // children is a leaf whatever its type, guide paths excepted.
    if (art->firstChild != nullptr) {
      AccumulateLeaves(bounds, art->firstChild);
    } else if (!(art->type == platform::kArtTypePath && art->path.guide)) {
      Widen(bounds, *art);
    }
  }
}

Bounds ContentBounds(const host::Document& document) {
  Bounds bounds;
  for (std::int32_t i = 0; i < document.LayerCount(); ++i) {
    const host::Layer& layer = *document.LayerAt(i);
    if (layer.visible) AccumulateLeaves(bounds, layer.firstArt);
  }
  return bounds;
}

}  // namespace

std::optional<host::RenderArea> MovieFrameArea(const host::Document& document, MovieArea mode) {
  // The movie's frame in twips and its origin, as the export computes them.
  std::int32_t xmin = 0;
  std::int32_t xmax = 0;
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  if (mode == MovieArea::kArtboard) {
    const float width = document.Setup().width * 20.0f;
    const float height = document.Setup().height * 20.0f;
    xmax = Truncated(width);
    ymax = Truncated(height);
    originY = Truncated(height);
  } else {
    const std::int32_t border = mode == MovieArea::kBorder ? kBorderTwips : 0;
    const Bounds content = ContentBounds(document);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!content.empty) {
      // The difference is cut, not each side: left 10.6 and right 20.4 give a width of 9, while
      // the origin is cut on its own to 10.
      width = Truncated(content.right - content.left);
      height = Truncated(content.top - content.bottom);
      originX = Truncated(content.left) * 20;
      originY = Truncated(content.top) * 20;
    }
    xmin = -border;
    xmax = width * 20 + border;
    ymin = -border;
    ymax = height * 20 + border;
  }
  // Border mode passes even without art, as -400 to 400 twips leaves a frame of 40 by 40 points.
  if (xmax <= xmin || ymax <= ymin) return std::nullopt;
  // Left, top, width and height, summed in double so that 32-bit values cannot overflow. With a
  // border and a content top of 50 points, (1000 + 400) / 20 puts the top at 70.
  return host::RenderArea{(static_cast<double>(originX) + xmin) / 20.0,
                          (static_cast<double>(originY) - ymin) / 20.0,
                          (static_cast<double>(xmax) - xmin) / 20.0,
                          (static_cast<double>(ymax) - ymin) / 20.0};
}

}  // namespace zelta::render
