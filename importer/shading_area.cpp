#include "importer/shading_area.h"

#include <cmath>

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

std::optional<platform::HostPoint> OnPage(fz_point point, fz_matrix toPage) {
  const fz_point mapped = fz_transform_point(point, toPage);
  const auto holds = [](float v) { return std::isfinite(v) && std::fabs(v) <= host::kMaxCoordinate; };
  if (!holds(mapped.x) || !holds(mapped.y)) return std::nullopt;
  return platform::HostPoint{mapped.x, mapped.y};
}

double Side(fz_point p, fz_point normal, double offset) {
  return static_cast<double>(p.x) * normal.x + static_cast<double>(p.y) * normal.y - offset;
}

}  // namespace

std::vector<fz_point> CutByHalfPlane(const std::vector<fz_point>& polygon, fz_point normal, double offset) {
  std::vector<fz_point> kept;
  for (std::size_t index = 0; index < polygon.size(); ++index) {
    const fz_point a = polygon[index];
    const fz_point b = polygon[(index + 1) % polygon.size()];
    const double sa = Side(a, normal, offset);
    const double sb = Side(b, normal, offset);
    if (sa <= 0.0) kept.push_back(a);
    if ((sa < 0.0 && sb > 0.0) || (sa > 0.0 && sb < 0.0)) {
      const double share = sa / (sa - sb);
      kept.push_back(fz_make_point(static_cast<float>(a.x + share * (b.x - a.x)),
                                   static_cast<float>(a.y + share * (b.y - a.y))));
    }
  }
  return kept;
}

std::vector<fz_point> CutToRect(const std::vector<fz_point>& polygon, fz_matrix toPage, fz_rect rect) {
  // x on the page is a·px + c·py + e, y is b·px + d·py + f.
  std::vector<fz_point> kept = CutByHalfPlane(polygon, fz_make_point(-toPage.a, -toPage.c),
                                              static_cast<double>(toPage.e) - rect.x0);
  kept = CutByHalfPlane(kept, fz_make_point(toPage.a, toPage.c), static_cast<double>(rect.x1) - toPage.e);
  kept = CutByHalfPlane(kept, fz_make_point(-toPage.b, -toPage.d), static_cast<double>(toPage.f) - rect.y0);
  return CutByHalfPlane(kept, fz_make_point(toPage.b, toPage.d), static_cast<double>(rect.y1) - toPage.f);
}

std::optional<host::PathGeometry> PolygonPath(const std::vector<fz_point>& polygon, fz_matrix toPage) {
  if (polygon.size() < 3) return std::nullopt;
  host::PathGeometry path;
  path.closed = true;
  for (const fz_point& corner : polygon) {
    const auto point = OnPage(corner, toPage);
    if (!point) return std::nullopt;
    path.segments.push_back(host::Segment{*point, *point, *point, true});
  }
  return path;
}

std::optional<host::PathGeometry> CirclePath(Circle circle, fz_matrix toPage) {
  // The usual four-arc approximation: control points at 0.5523 of the radius.
  constexpr double kHandle = 0.5522847498307936;
  host::PathGeometry path;
  path.closed = true;
  const float r = circle.radius;
  const float handle = static_cast<float>(kHandle) * r;
  const float directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const auto& direction : directions) {
    const float x = direction[0], y = direction[1];
    const fz_point anchor = fz_make_point(circle.centre.x + x * r, circle.centre.y + y * r);
    // The tangent runs anticlockwise: (-y, x).
    const fz_point in = fz_make_point(anchor.x + y * handle, anchor.y - x * handle);
    const fz_point out = fz_make_point(anchor.x - y * handle, anchor.y + x * handle);
    const auto a = OnPage(anchor, toPage), i = OnPage(in, toPage), o = OnPage(out, toPage);
    if (!a || !i || !o) return std::nullopt;
    path.segments.push_back(host::Segment{*a, *i, *o, false});
  }
  return path;
}

}  // namespace zelta::importer
