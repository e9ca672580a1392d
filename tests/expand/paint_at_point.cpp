/*
 * Answers point queries by counting signed edge crossings of a flattened outline, then walking the
 * art tree depth first until some paint is hit. The returned pointer refers into the art's own
 * style, so it must not outlive that art.
 */
#include "tests/expand/paint_at_point.h"

#include "host/document/path_flattening.h"

namespace zelta::host {

int WindingAt(const PathGeometry& path, PlanePoint p) {
  const Polyline line = FlattenPath(path, 0.001);
  int winding = 0;
  const std::size_t n = line.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo joins the last point to the first, so open paths count as closed.
    const PlanePoint a = line.points[i], b = line.points[(i + 1) % n];
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // Half-open in y, so a vertex level with p counts once and horizontal edges never do. Edge
    // (10,0)-(10,10) with p (5,5) gives side 50, hence +1.
    if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
    if (a.y > p.y && b.y <= p.y && side < 0) --winding;
  }
  return winding;
}

const Color* FillAt(const Art& art, PlanePoint p) {
  if ((art.attributes & platform::kArtHidden) != 0) return nullptr;
  if (IsPathType(art.type))
    return art.style.fillPaint && !art.style.clip && WindingAt(art.path, p) != 0 ? &art.style.fill : nullptr;
  if (art.type == platform::kArtTypeCompoundPath) {
    const Art* top = nullptr;
    int crossings = 0;
    for (const Art* member = art.firstChild; member != nullptr; member = member->next) {
      if ((member->attributes & platform::kArtHidden) != 0) continue;
      if (top == nullptr) top = member;
      crossings += WindingAt(member->path, p);
    }
    // Testing against 0 rather than 1 also accepts negative odd sums, since -1 % 2 is -1.
    return top != nullptr && top->style.fillPaint && crossings % 2 != 0 ? &top->style.fill : nullptr;
  }
  const Art* child = art.firstChild;
  if (art.type == platform::kArtTypeGroup && art.clipped && child != nullptr && child->style.clip) {
    if (WindingAt(child->path, p) == 0) return nullptr;
    child = child->next;
  }
  for (; child != nullptr; child = child->next)
    if (const Color* paint = FillAt(*child, p)) return paint;
  return nullptr;
}

}  // namespace zelta::host
