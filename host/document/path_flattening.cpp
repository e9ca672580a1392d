#include "host/document/path_flattening.h"

#include <algorithm>
#include <cmath>

namespace zelta::host {
namespace {

PlanePoint P(platform::HostPoint p) { return {p.h, p.v}; }

double Length(double x, double y) { return std::hypot(x, y); }

void Add(std::vector<PlanePoint>& points, PlanePoint p) {
  if (!points.empty() && points.back().x == p.x && points.back().y == p.y) return;
  points.push_back(p);
}

// A cubic's chord error with n even pieces is at most max |B''| / (8 n^2), and |B''| is at
// most 6 times the larger second difference of its control points.
int PieceCount(PlanePoint p0, PlanePoint p1, PlanePoint p2, PlanePoint p3, double tolerance) {
  const double d1 = Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
  const double d2 = Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y);
  const double n = std::ceil(std::sqrt(6.0 * std::max(d1, d2) / (8.0 * tolerance)));
  if (!(n >= 1.0)) return 1;
  return n > 1000.0 ? 1000 : static_cast<int>(n);
}

// Whether the control point lies within the tolerance of the chord p0 p3, between its ends.
bool NearChord(PlanePoint p0, PlanePoint p3, PlanePoint c, double tolerance) {
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double length = Length(dx, dy);
  if (!(length > 0.0)) return Length(c.x - p0.x, c.y - p0.y) <= tolerance;
  const double along = ((c.x - p0.x) * dx + (c.y - p0.y) * dy) / length;
  const double across = ((c.x - p0.x) * dy - (c.y - p0.y) * dx) / length;
  return along >= 0.0 && along <= length && std::fabs(across) <= tolerance;
}

void AddCurve(std::vector<PlanePoint>& points, const Segment& from, const Segment& to,
              double tolerance) {
  const PlanePoint p0 = P(from.anchor), p1 = P(from.out), p2 = P(to.in), p3 = P(to.anchor);
  // A curve inside its control points' hull: with both handles by the chord it stays
  // within the tolerance of it and is one straight piece (a straight side of a polygon,
  // whose handles lie on its anchors, is not cut into pieces whose joins would notch a
  // stroke outline's inner corners).
  const int n = NearChord(p0, p3, p1, tolerance) && NearChord(p0, p3, p2, tolerance)
                    ? 1
                    : PieceCount(p0, p1, p2, p3, tolerance);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, s = 1.0 - t;
    const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
    Add(points, {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                 w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
  }
}

}  // namespace

Polyline FlattenPath(const PathGeometry& path, double tolerance) {
  Polyline line;
  line.closed = path.closed;
  const std::vector<Segment>& segments = path.segments;
  if (segments.empty()) return line;
  Add(line.points, P(segments.front().anchor));
  for (std::size_t i = 1; i < segments.size(); ++i)
    AddCurve(line.points, segments[i - 1], segments[i], tolerance);
  if (path.closed && segments.size() > 1) AddCurve(line.points, segments.back(), segments.front(), tolerance);
  if (line.closed && line.points.size() > 1 && line.points.back().x == line.points.front().x &&
      line.points.back().y == line.points.front().y)
    line.points.pop_back();
  return line;
}

}  // namespace zelta::host
