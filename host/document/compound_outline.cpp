#include "host/document/compound_outline.h"

#include <cstddef>

#include "host/document/path_flattening.h"

namespace zelta::host {
namespace {

// Positive for an anticlockwise polygon (y up).
double SignedArea(const Polyline& line) {
  double twice = 0.0;
  const std::size_t n = line.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint a = line.points[i], b = line.points[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

// Even-odd inside test of the closed polygon.
bool Inside(const Polyline& line, PlanePoint p) {
  bool inside = false;
  const std::size_t n = line.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint a = line.points[i], b = line.points[(i + 1) % n];
    if ((a.y > p.y) == (b.y > p.y)) continue;
    const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x > p.x) inside = !inside;
  }
  return inside;
}

// The same closed curve run the other way round.
std::vector<Segment> Reversed(const std::vector<Segment>& segments) {
  std::vector<Segment> reversed(segments.rbegin(), segments.rend());
  for (Segment& segment : reversed) std::swap(segment.in, segment.out);
  return reversed;
}

Segment Corner(platform::HostPoint at) { return Segment{at, at, at, true}; }

}  // namespace

PathGeometry CompoundOutline(const std::vector<const PathGeometry*>& members) {
  std::vector<std::vector<Segment>> contours;
  std::vector<Polyline> lines;
  for (const PathGeometry* member : members) {
    if (member->segments.empty()) continue;
    PathGeometry closed = *member;
    closed.closed = true;
    lines.push_back(FlattenPath(closed));
    contours.push_back(member->segments);
  }
  PathGeometry outline;
  outline.closed = true;
  if (contours.size() == 1) {
    outline.segments = std::move(contours.front());
    return outline;
  }

  for (std::size_t i = 0; i < contours.size(); ++i) {
    const double area = SignedArea(lines[i]);
    if (area == 0.0) continue;
    std::size_t around = 0;
    for (std::size_t j = 0; j < contours.size(); ++j) {
      if (j != i && lines[j].points.size() >= 3 && Inside(lines[j], lines[i].points.front())) ++around;
    }
    if ((area > 0.0) != (around % 2 == 0)) contours[i] = Reversed(contours[i]);
  }

  for (const std::vector<Segment>& contour : contours) {
    // Arrives from the previous start along a straight bridge, runs round to its start again
    // and leaves for the next start straight; the way back comes at the end.
    const Segment first = contour.front();
    outline.segments.insert(outline.segments.end(), contour.begin(), contour.end());
    Segment& arrival = outline.segments[outline.segments.size() - contour.size()];
    arrival.in = first.anchor;
    outline.segments.push_back(Segment{first.anchor, first.in, first.anchor, true});
  }
  // The bridges back from the last start to the first, which the closing segment reaches.
  for (std::size_t index = contours.size() - 1; index-- > 1;) {
    outline.segments.push_back(Corner(contours[index].front().anchor));
  }
  return outline;
}

}  // namespace zelta::host
