#include "host/document/expand_pattern.h"

#include <algorithm>
#include <cmath>

#include "host/document/art_bounds.h"
#include "host/document/document_limits.h"
#include "host/document/host_matrix_math.h"
#include "host/document/transform_art.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

std::size_t TreeSize(const Art& root) {
  std::size_t size = 1;
  for (const Art* child = root.firstChild; child != nullptr; child = child->next) size += TreeSize(*child);
  return size;
}

// The area in pattern space.
Extent PatternExtent(const platform::HostMatrix& pageToPattern, const Extent& area) {
  Extent out = PointExtent(MapPoint(pageToPattern, {area.minX, area.minY}));
  out = Union(out, PointExtent(MapPoint(pageToPattern, {area.maxX, area.minY})));
  out = Union(out, PointExtent(MapPoint(pageToPattern, {area.maxX, area.maxY})));
  return Union(out, PointExtent(MapPoint(pageToPattern, {area.minX, area.maxY})));
}

}  // namespace

platform::HostError AppendPatternTiles(Document& document, Art& container,
                                       const PatternPaint& paint, const Extent& area) {
  const PatternDefinition* pattern = paint.pattern;
  if (pattern == nullptr || pattern->tile == nullptr) return platform::kNoError;
  const double width = pattern->tileWidth, height = pattern->tileHeight;
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
    return platform::kBadParameterError;
  const std::optional<platform::HostMatrix> pageToPattern = InvertMatrix(paint.matrix);
  if (!pageToPattern) return platform::kBadParameterError;
  const std::optional<Extent> tile = ArtExtent(*pattern->tile, {0.0f, 0.0f}, 0.0);
  if (!tile) return platform::kNoError;  // tile art that draws nothing

  const Extent wanted = PatternExtent(*pageToPattern, area);
  const double firstColumn = std::ceil((wanted.minX - tile->maxX) / width);
  const double lastColumn = std::floor((wanted.maxX - tile->minX) / width);
  const double firstRow = std::ceil((wanted.minY - tile->maxY) / height);
  const double lastRow = std::floor((wanted.maxY - tile->minY) / height);
  if (!(lastColumn >= firstColumn) || !(lastRow >= firstRow)) return platform::kNoError;
  const double cells = (lastColumn - firstColumn + 1.0) * (lastRow - firstRow + 1.0);
  const double room = static_cast<double>(kMaxArtObjects - document.ArtCount());
  if (!(cells * static_cast<double>(TreeSize(*pattern->tile)) <= room)) return platform::kOutOfMemoryError;

  for (double row = firstRow; row <= lastRow; ++row) {
    for (double column = firstColumn; column <= lastColumn; ++column) {
      Art* copy = nullptr;
      if (platform::HostError e =
              document.DuplicateArt(*pattern->tile, platform::kPlaceInsideOnBottom, container, &copy))
        return e;
      copy->attributes = 0;
      TransformArtTree(*copy, ThenApply(TranslationMatrix(column * width, row * height), paint.matrix));
    }
  }
  return platform::kNoError;
}

}  // namespace zelta::host
