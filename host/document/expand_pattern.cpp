/*
 * Covers an area with copies of a pattern's tile art. AppendPatternTiles maps the area back into
 * pattern space, works out which grid cells have art reaching into it, and checks that all the
 * copies fit before making one. It then goes through the cells, moving each copy by its cell's
 * offset and the paint's matrix, inside a clip group from CellClipGroup where the tile overhangs
 * its cell.
 */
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

// Counts the root as well, so a group of three paths has size 4.
std::size_t TreeSize(const Art& root) {
  std::size_t size = 1;
  for (const Art* child = root.firstChild; child != nullptr; child = child->next) size += TreeSize(*child);
  return size;
}

// The area in pattern space.
Extent PatternExtent(const platform::HostMatrix& pageToPattern, const Extent& area) {
  // All four corners are mapped because rotation or skew can make any of them the outermost. The
  // box round them may be larger than the mapped area, which can add cells but not lose one.
  Extent out = PointExtent(MapPoint(pageToPattern, {area.minX, area.minY}));
  out = Union(out, PointExtent(MapPoint(pageToPattern, {area.maxX, area.minY})));
  out = Union(out, PointExtent(MapPoint(pageToPattern, {area.maxX, area.maxY})));
  return Union(out, PointExtent(MapPoint(pageToPattern, {area.minX, area.maxY})));
}

// The cell (0, 0) to (width, height) carried onto the page, as a clipping path.
PathGeometry CellOnPage(const platform::HostMatrix& cellToPage, double width, double height) {
  PathGeometry cell;
  cell.closed = true;
  // The corners run round the cell in order, so the closed path stays a parallelogram under any
  // matrix.
  for (const PlanePoint corner : {PlanePoint{0, 0}, PlanePoint{width, 0}, PlanePoint{width, height},
                                  PlanePoint{0, height}}) {
    const PlanePoint p = MapPoint(cellToPage, corner);
    Segment segment;
    segment.anchor = segment.in = segment.out = {static_cast<float>(p.x), static_cast<float>(p.y)};
    segment.corner = true;
    cell.segments.push_back(segment);
  }
  return cell;
}

// A clip group of the cell at the bottom of container, the tile copy to go inside it.
platform::HostError CellClipGroup(Document& document, Art& container, const platform::HostMatrix& cellToPage,
                                  double width, double height, Art** group) {
  if (platform::HostError e = document.AppendChild(container, platform::kArtTypeGroup, group)) return e;
  (*group)->clipped = true;
  Art* clip = nullptr;
  // The clip goes in first; the tile copy is later placed at the bottom, below it.
  if (platform::HostError e = document.AppendChild(**group, platform::kArtTypePath, &clip)) return e;
  const PathGeometry cell = CellOnPage(cellToPage, width, height);
  if (platform::HostError e = document.ResizePath(*clip, cell.segments.size())) return e;
  clip->path = cell;
  clip->style.clip = true;
  return platform::kNoError;
}

}  // namespace

platform::HostError AppendPatternTiles(Document& document, Art& container,
                                       const PatternPaint& paint, const Extent& area) {
  const PatternDefinition* pattern = paint.pattern;
  if (pattern == nullptr || pattern->tile == nullptr) return platform::kNoError;
  const double width = pattern->tileWidth, height = pattern->tileHeight;
  // Written as negated comparisons so that NaN is refused too.
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
    return platform::kBadParameterError;
  const std::optional<platform::HostMatrix> pageToPattern = InvertMatrix(paint.matrix);
  if (!pageToPattern) return platform::kBadParameterError;
  const std::optional<Extent> art = ArtExtent(*pattern->tile, {0.0f, 0.0f}, 0.0);
  if (!art) return platform::kNoError;  // tile art that draws nothing
  // Tile art is cut at its cell's edges; only art that reaches beyond them needs the cut.
  const bool cut = art->minX < 0.0 || art->minY < 0.0 || art->maxX > width || art->maxY > height;
  // The part of the tile art left after the cut, in cell coordinates. The grid range is based on
  // it and not on the full cell, so a cell that meets the area only with its blank margin gets no
  // copy.
  const Extent shown{std::max(art->minX, 0.0), std::max(art->minY, 0.0), std::min(art->maxX, width),
                     std::min(art->maxY, height)};
  if (!(shown.maxX > shown.minX) || !(shown.maxY > shown.minY)) return platform::kNoError;

  const Extent wanted = PatternExtent(*pageToPattern, area);
  // Column c shows art from c * width + shown.minX to c * width + shown.maxX. With width 10, art
  // from 2 to 8 and a wanted range of 0 to 25, the bounds are ceil(-0.8) = 0 and floor(2.3) = 2,
  // so columns 0 to 2 are used. Rows work the same way.
  const double firstColumn = std::ceil((wanted.minX - shown.maxX) / width);
  const double lastColumn = std::floor((wanted.maxX - shown.minX) / width);
  const double firstRow = std::ceil((wanted.minY - shown.maxY) / height);
  const double lastRow = std::floor((wanted.maxY - shown.minY) / height);
  // The range is empty when the area falls into a gap between copies.
  if (!(lastColumn >= firstColumn) || !(lastRow >= firstRow)) return platform::kNoError;
  const double cells = (lastColumn - firstColumn + 1.0) * (lastRow - firstRow + 1.0);
  const double room = static_cast<double>(kMaxArtObjects - document.ArtCount());
  // The extra two are the clip group and its clipping path. A tile tree of 4 that needs the cut
  // takes 6 objects a cell, so 3 columns by 2 rows take 36.
  const double perCell = static_cast<double>(TreeSize(*pattern->tile)) + (cut ? 2.0 : 0.0);
  if (!(cells * perCell <= room)) return platform::kOutOfMemoryError;

  for (double row = firstRow; row <= lastRow; ++row) {
    for (double column = firstColumn; column <= lastColumn; ++column) {
      // The offset comes first because it is measured in pattern space; applied after the matrix,
      // it would space the copies in page units.
      const platform::HostMatrix cellToPage =
          ThenApply(TranslationMatrix(column * width, row * height), paint.matrix);
      Art* holder = &container;
      if (cut) {
        if (platform::HostError e = CellClipGroup(document, container, cellToPage, width, height, &holder))
          return e;
      }
      Art* copy = nullptr;
      if (platform::HostError e =
              document.DuplicateArt(*pattern->tile, platform::kPlaceInsideOnBottom, *holder, &copy))
        return e;
      // The copy does not keep the tile root's own attributes.
      copy->attributes = 0;
      TransformArtTree(*copy, cellToPage);
    }
  }
  return platform::kNoError;
}

}  // namespace zelta::host
