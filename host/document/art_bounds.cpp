/*
 * Measures art by carrying its points into a frame set at the ruler origin and turned by an angle,
 * and only then taking minima and maxima, so the rotated bounds of curves are tight and not the
 * box around an upright box. ArtExtent builds the frame, and ExtentIn picks the measure by art
 * type, going down into the children of art that has no geometry of its own. An empty optional
 * means no geometry and drops out of the unions on the way up. ToRect turns it into zeros only at
 * the very end.
 */
#include "host/document/art_bounds.h"

#include <cmath>

#include "host/document/carried_glyphs.h"
#include "host/document/library_services.h"
#include "host/document/mesh_geometry.h"

namespace zelta::host {
namespace {

// Maps page points into the measuring frame. The origin is subtracted before the turn, so art
// turns about the ruler origin and not the page origin. With origin (100, 50) and a quarter turn,
// page point (110, 50) becomes (10, 0) and then (0, 10).
struct Frame {
  double originX;
  double originY;
  double cosine;
  double sine;

  PlanePoint operator()(PlanePoint page) const {
    const double x = page.x - originX;
    const double y = page.y - originY;
    return {x * cosine - y * sine, x * sine + y * cosine};
  }
  PlanePoint operator()(platform::HostPoint page) const {
    return (*this)(PlanePoint{page.h, page.v});
  }
};

// The image's pixel rectangle carried into the page by the raster matrix; a raster without
// pixels is the point or line its empty rectangle becomes.
Extent RasterExtent(const RasterArt& raster, const Frame& frame) {
  const platform::HostMatrix& m = raster.matrix;
  const double width = raster.image->width;
  const double height = raster.image->height;
  // With the default matrix a 10 x 20 image runs from (0, 0) to (10, -20), so it hangs below its
  // origin.
  const auto corner = [&](double x, double y) {
    return frame(PlanePoint{static_cast<double>(m.a) * x + static_cast<double>(m.c) * y + m.tx,
                            static_cast<double>(m.b) * x + static_cast<double>(m.d) * y + m.ty});
  };
  // All four corners are needed: once the matrix or the frame turns or skews the rectangle, two
  // opposite corners no longer span it.
  Extent extent = PointExtent(corner(0, 0));
  extent = Union(extent, PointExtent(corner(width, 0)));
  extent = Union(extent, PointExtent(corner(0, height)));
  return Union(extent, PointExtent(corner(width, height)));
}

std::optional<Extent> PathExtent(const Art& art, const Frame& frame) {
  const std::vector<Segment>& segments = art.path.segments;
  if (segments.empty()) return std::nullopt;
  // Starting from the first anchor gives a lone open anchor its point, since no curve is added for
  // it.
  std::optional<Extent> extent = PointExtent(frame(segments.front().anchor));
  const auto addCurve = [&](const Segment& from, const Segment& to) {
    // Carrying the four control points into the frame carries the whole curve, because a Bezier
    // curve follows any affine map of its points.
    Include(extent, CubicExtent(frame(from.anchor), frame(from.out), frame(to.in), frame(to.anchor)));
  };
  for (std::size_t i = 1; i < segments.size(); ++i) addCurve(segments[i - 1], segments[i]);
  if (art.path.closed) addCurve(segments.back(), segments.front());
  // The growth comes after the turn, so it is the same on each side at every angle: a width of 3
  // adds 1.5.
  if (art.style.strokePaint && art.style.strokeWidth > 0.0f)
    extent = Grow(*extent, 0.5 * static_cast<double>(art.style.strokeWidth));
  return extent;
}

// Every edge of the grid is a cubic from a vertex along its tangent to the neighbour's
// tangent pointing back.
std::optional<Extent> MeshExtent(const MeshGrid& grid, const Frame& frame) {
  // The code below takes the first vertex and addresses the others by row and column, so a grid
  // that is not whole must be turned away first.
  if (!IsWholeMesh(grid)) return std::nullopt;
  const auto vertex = [&](std::int32_t i, std::int32_t j) -> const MeshVertex& {
    return MeshVertexAt(grid, i, j);
  };
  std::optional<Extent> extent = PointExtent(frame(grid.vertices.front().point));
  const auto addEdge = [&](const MeshVertex& from, const MeshVertex& to, int axis) {
    Include(extent, CubicExtent(frame(from.point), frame(from.tangents[MeshTangentIndex(axis, 0)]),
                                frame(to.tangents[MeshTangentIndex(axis, 1)]), frame(to.point)));
  };
  for (std::int32_t j = 0; j <= grid.rows; ++j) {
    for (std::int32_t i = 0; i <= grid.columns; ++i) {
      // Each vertex adds the edge to the next column and the edge to the next row, so a shared
      // edge is measured once. A grid of 2 columns and 1 row has 3 x 2 vertices and gives 4 + 3 =
      // 7 edges.
      if (i < grid.columns) addEdge(vertex(i, j), vertex(i + 1, j), 0);
      if (j < grid.rows) addEdge(vertex(i, j), vertex(i, j + 1), 1);
    }
  }
  return extent;
}

// Glyphs need fonts, which only a module with the font libraries has; without it text has
// no geometry, unless it carries its outlines. The module's rectangle is turned like any other geometry.
std::optional<Extent> TextExtent(const Art& art, const Frame& frame) {
  const TextBoundsService textBounds = TheLibraryServices().textBounds;
  platform::HostRect bounds{};
  // Carried outlines take precedence even when they draw nothing: the text then has no extent, and
  // the service is not asked.
  if (CarriesGlyphs(art.text)) {
    if (!CarriedTextBounds(art, &bounds)) return std::nullopt;
  } else if (textBounds == nullptr || !textBounds(art, &bounds)) {
    return std::nullopt;
  }
  // Only the rectangle is turned, not the glyphs in it, so at a slanted angle the result can be
  // larger than the glyphs need.
  Extent extent = PointExtent(frame(platform::HostPoint{bounds.left, bounds.top}));
  extent = Union(extent, PointExtent(frame(platform::HostPoint{bounds.right, bounds.top})));
  extent = Union(extent, PointExtent(frame(platform::HostPoint{bounds.left, bounds.bottom})));
  return Union(extent, PointExtent(frame(platform::HostPoint{bounds.right, bounds.bottom})));
}

std::optional<Extent> ExtentIn(const Art& art, const Frame& frame) {
  if (IsPathType(art.type)) return PathExtent(art, frame);
  if (art.type == platform::kArtTypeRaster) return RasterExtent(art.raster, frame);
  if (art.type == platform::kArtTypeMesh) return MeshExtent(art.mesh, frame);
  if (art.type == platform::kArtTypeText) return TextExtent(art, frame);
  // Containers, plug-in art (its result art) and generic art (its private drawing).
  std::optional<Extent> extent;
  // Nesting is limited, so the recursion is shallow.
  for (const Art* child = art.firstChild; child != nullptr; child = child->next) {
    // The hidden bit is tested on children only, so hidden art that is asked about directly is
    // still measured. Clipping plays no part here.
    if ((child->attributes & platform::kArtHidden) != 0) continue;
    if (const std::optional<Extent> childExtent = ExtentIn(*child, frame))
      Include(extent, *childExtent);
  }
  return extent;
}

platform::HostRect ToRect(const std::optional<Extent>& extent) {
  // A point lying exactly at the ruler origin gives the same zeros; a caller that must tell the
  // two apart needs ArtExtent.
  if (!extent) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {static_cast<float>(extent->minX), static_cast<float>(extent->maxY),
          static_cast<float>(extent->maxX), static_cast<float>(extent->minY)};
}

}  // namespace

// With origin (0, 0) and angle 0 the result is in plain page coordinates.
std::optional<Extent> ArtExtent(const Art& art, platform::HostPoint origin, double angle) {
  const Frame frame{origin.h, origin.v, angle == 0.0 ? 1.0 : std::cos(angle),
                    angle == 0.0 ? 0.0 : std::sin(angle)};
  return ExtentIn(art, frame);
}

platform::HostRect ArtBounds(const Document& document, const Art& art) {
  return ToRect(ArtExtent(art, document.Origin(), 0.0));
}

platform::HostRect RotatedArtBounds(const Document& document, const Art& art, double angle) {
  return ToRect(ArtExtent(art, document.Origin(), angle));
}

}  // namespace zelta::host
