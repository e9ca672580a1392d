/*
 * Works out where a tiling pattern's cell lies on the page, removes clips its tile art does not
 * need, and compares tile art. CellOf gives the cell, and DropCellClips measures clips against its
 * size, so the art has to be in cell space by then. SameTileArt and SameNode call each other down
 * the tree of groups, with tolerances for positions and exact comparison for colour components.
 */
#include "importer/pattern_tile.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "host/document/document_limits.h"
#include "importer/path_geometry.h"

namespace zelta::importer {
namespace {

constexpr float kCoordinateTolerance = 1e-3f;
// Tighter than for coordinates because factors get multiplied by them: an error of 1e-5 over 100
// points already moves a point by 0.001.
constexpr float kFactorTolerance = 1e-5f;

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool SamePoint(platform::HostPoint p, platform::HostPoint q) {
  return Near(p.h, q.h, kCoordinateTolerance) && Near(p.v, q.v, kCoordinateTolerance);
}

bool SameMatrix(const platform::HostMatrix& m, const platform::HostMatrix& n) {
  return Near(m.a, n.a, kFactorTolerance) && Near(m.b, n.b, kFactorTolerance) && Near(m.c, n.c, kFactorTolerance) &&
         Near(m.d, n.d, kFactorTolerance) && Near(m.tx, n.tx, kCoordinateTolerance) &&
         Near(m.ty, n.ty, kCoordinateTolerance);
}

bool SameGeometry(const host::PathGeometry& a, const host::PathGeometry& b) {
  // The sizes must agree before std::equal, which reads as many segments from b as a has. Segments
  // are compared in order, so the same outline begun at another anchor counts as different.
  if (a.closed != b.closed || a.segments.size() != b.segments.size()) return false;
  return std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(),
                    [](const host::Segment& s, const host::Segment& t) {
                      return s.corner == t.corner && SamePoint(s.anchor, t.anchor) && SamePoint(s.in, t.in) &&
                             SamePoint(s.out, t.out);
                    });
}

bool SameColor(const host::Color& a, const host::Color& b) {
  // Both must hold the same kind of colour, or std::get below would throw.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& x) {
        using Kind = std::decay_t<decltype(x)>;
        const Kind& y = std::get<Kind>(b);
        if constexpr (std::is_same_v<Kind, platform::GreyColor>) {
          return x.grey == y.grey;
        } else if constexpr (std::is_same_v<Kind, platform::FourColor>) {
          return x.cyan == y.cyan && x.magenta == y.magenta && x.yellow == y.yellow && x.black == y.black;
        } else if constexpr (std::is_same_v<Kind, platform::ThreeColor>) {
          return x.red == y.red && x.green == y.green && x.blue == y.blue;
        } else if constexpr (std::is_same_v<Kind, host::CustomColorPaint>) {
          return x.color == y.color && x.tint == y.tint;
        } else if constexpr (std::is_same_v<Kind, host::PatternPaint>) {
          return x.pattern == y.pattern && SameMatrix(x.matrix, y.matrix);
        } else {
          // Any kind not named above lands here, so a new colour kind needs a branch of its own
          // unless it has these gradient fields.
          return x.gradient == y.gradient && SamePoint(x.origin, y.origin) && x.angle == y.angle &&
                 Near(x.length, y.length, kCoordinateTolerance) && SameMatrix(x.matrix, y.matrix) &&
                 x.highlightFactor == y.highlightFactor;
        }
      },
      a);
}

bool SameMesh(const host::MeshGrid& a, const host::MeshGrid& b) {
  return a.columns == b.columns && a.rows == b.rows &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
                    [](const host::MeshVertex& v, const host::MeshVertex& w) {
                      return SamePoint(v.point, w.point) && SameColor(v.color, w.color) &&
                             std::equal(v.tangents.begin(), v.tangents.end(), w.tangents.begin(), SamePoint);
                    });
}

bool SameStyle(const host::PathStyle& a, const host::PathStyle& b) {
  return a.fillPaint == b.fillPaint && a.strokePaint == b.strokePaint && a.clip == b.clip &&
         a.dashCount == b.dashCount && Near(a.strokeWidth, b.strokeWidth, kCoordinateTolerance) &&
         (!a.fillPaint || SameColor(a.fill, b.fill)) && (!a.strokePaint || SameColor(a.stroke, b.stroke));
}

bool SameNode(const std::unique_ptr<ArtNode>& a, const std::unique_ptr<ArtNode>& b) {
  if (a->kind != b->kind) return false;
  switch (a->kind) {
    case NodeKind::kPath:
      return SameStyle(a->style, b->style) && SameGeometry(a->path, b->path);
    case NodeKind::kCompoundPath:
      return SameStyle(a->style, b->style) && a->members.size() == b->members.size() &&
             std::equal(a->members.begin(), a->members.end(), b->members.begin(), SameGeometry);
    case NodeKind::kClipGroup:
      return SameGeometry(a->clip, b->clip) && SameTileArt(a->children, b->children);
    case NodeKind::kGeneric:
      return SameTileArt(a->children, b->children);
    case NodeKind::kMesh:
      return SameMesh(a->mesh, b->mesh);
    case NodeKind::kText:
      return false;  // tiles holding text are not compared: each keeps a definition of its own
    case NodeKind::kRaster:
      return SameMatrix(a->matrix, b->matrix) &&
             (a->image == b->image || (a->image != nullptr && b->image != nullptr && *a->image == *b->image));
  }
  return false;
}

bool Holds(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

// An axis-aligned rectangle of straight sides that holds the cell [0, width] x [0, height].
bool CoversCell(const host::PathGeometry& clip, float width, float height) {
  // At least four, not exactly four: a rectangle that went through JoinedSubpaths has its start
  // repeated and so five segments.
  if (clip.segments.size() < 4) return false;
  float x0 = clip.segments.front().anchor.h, x1 = x0, y0 = clip.segments.front().anchor.v, y1 = y0;
  for (const host::Segment& segment : clip.segments) {
    if (!SamePoint(segment.in, segment.anchor) || !SamePoint(segment.out, segment.anchor)) return false;
    x0 = std::min(x0, segment.anchor.h);
    x1 = std::max(x1, segment.anchor.h);
    y0 = std::min(y0, segment.anchor.v);
    y1 = std::max(y1, segment.anchor.v);
  }
  // Every anchor must sit at an extreme of both x and y, that is, on a corner of the bounds; a
  // slanted or notched outline has one that does not.
  const auto onEdge = [&](const host::Segment& segment) {
    const bool onX = Near(segment.anchor.h, x0, kCoordinateTolerance) || Near(segment.anchor.h, x1, kCoordinateTolerance);
    const bool onY = Near(segment.anchor.v, y0, kCoordinateTolerance) || Near(segment.anchor.v, y1, kCoordinateTolerance);
    return onX && onY;
  };
  // For a cell of 10 x 10, a clip from -1 to 11 both ways covers it; one from 0 to 9 does not, as
  // 9 is less than 10 - 0.001.
  return std::all_of(clip.segments.begin(), clip.segments.end(), onEdge) && x0 <= kCoordinateTolerance &&
         y0 <= kCoordinateTolerance && x1 >= width - kCoordinateTolerance && y1 >= height - kCoordinateTolerance;
}

// A clip around one fill of its own outline.
bool ClipsItsOwnFill(const ArtNode& group) {
  if (group.children.size() != 1) return false;
  const ArtNode& fill = *group.children.front();
  // A stroke reaches outside its path, where the clip cuts it, so stroked art has to keep its
  // clip.
  if (!fill.style.fillPaint || fill.style.strokePaint) return false;
  // The fill's outline is joined the way a clip path is, so that both have the same bridges and
  // repeated starts and can be compared segment by segment.
  if (fill.kind == NodeKind::kPath) return SameGeometry(JoinedSubpaths({fill.path}), group.clip);
  return fill.kind == NodeKind::kCompoundPath && SameGeometry(JoinedSubpaths(fill.members), group.clip);
}

}  // namespace

// A clip that holds the whole cell cuts nothing the cell's own edge would not cut. Such groups are
// peeled off for as long as one is all the art there is, so nested ones go too; then each
// remaining group around its own fill is replaced by that fill.
void DropCellClips(std::vector<std::unique_ptr<ArtNode>>& art, const PatternCell& cell) {
  while (art.size() == 1 && art.front()->kind == NodeKind::kClipGroup &&
         CoversCell(art.front()->clip, cell.width, cell.height)) {
    // The children are moved out first: assigning to art destroys the group that owns them.
    std::vector<std::unique_ptr<ArtNode>> inner = std::move(art.front()->children);
    art = std::move(inner);
  }
  for (std::unique_ptr<ArtNode>& node : art) {
    if (node->kind == NodeKind::kClipGroup && ClipsItsOwnFill(*node)) node = std::move(node->children.front());
  }
}

std::optional<PatternCell> CellOf(fz_rect bbox, float xstep, float ystep, fz_matrix patternToDevice,
                                  const PageSpace& space) {
  PatternCell cell;
  // PDF allows negative steps; the cell takes their size.
  cell.width = std::fabs(xstep);
  cell.height = std::fabs(ystep);
  if (!Holds(cell.width, host::kMaxCoordinate) || !Holds(cell.height, host::kMaxCoordinate) || cell.width <= 0.0f ||
      cell.height <= 0.0f || fz_is_empty_rect(bbox)) {
    return std::nullopt;
  }
  const float bboxWidth = bbox.x1 - bbox.x0;
  const float bboxHeight = bbox.y1 - bbox.y0;
  // With a step of 10, a BBox 8 wide shows 8 and leaves a gap of 2; one 12 wide shows 10 and
  // overlaps the next tile.
  cell.visibleWidth = std::min(cell.width, bboxWidth);
  cell.visibleHeight = std::min(cell.height, bboxHeight);
  cell.overlaps = bboxWidth > cell.width || bboxHeight > cell.height;
  // The cell starts at the BBox's corner: PDF clips each tile at its BBox, the host at its cell.
  const fz_matrix cellToPattern = fz_translate(bbox.x0, bbox.y0);
  // fz_concat applies its first matrix first, so a point goes from cell to pattern to device, and
  // then to the page.
  const fz_matrix cellToDevice = fz_concat(cellToPattern, patternToDevice);
  const fz_matrix page = fz_concat(cellToDevice, space.ToHostMatrix());
  const float factors[6] = {page.a, page.b, page.c, page.d, page.e, page.f};
  for (int index = 0; index < 6; ++index) {
    // The first four factors scale and turn, the last two shift, so each group has its own limit.
    if (!Holds(factors[index], index < 4 ? 1000.0 : host::kMaxCoordinate)) return std::nullopt;
  }
  const double determinant = static_cast<double>(page.a) * page.d - static_cast<double>(page.b) * page.c;
  // A determinant this small means the cell collapses to a line or point. Refusing it here also
  // keeps the inversion below to matrices that have an inverse.
  if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) return std::nullopt;
  cell.paint = platform::HostMatrix{page.a, page.b, page.c, page.d, page.e, page.f};
  // Inverts the way to the device, not to the page, so it takes device points: the one under the
  // BBox's corner becomes (0, 0).
  cell.deviceToCell = fz_invert_matrix(cellToDevice);
  return cell;
}

bool SameTileArt(const std::vector<std::unique_ptr<ArtNode>>& a, const std::vector<std::unique_ptr<ArtNode>>& b) {
  // Nodes are compared pairwise in painting order, so the same objects stacked differently are not
  // the same tile.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameNode);
}

}  // namespace zelta::importer
