/*
 * Walks MuPDF paths with callbacks that build host subpaths, corners or a copy, and answers
 * geometric questions about subpaths. SubpathsOf carries each point into page coordinates and
 * leaves anchors with in and out handles, where a straight side has its handles on its anchors.
 * Joining, area and self-crossing work on that form and read a subpath as closed, the last segment
 * leading back to the first. QuadrilateralCornersOf and CopiedPath stay in path space and apply no
 * transform.
 */
#include "importer/path_geometry.h"

#include <algorithm>
#include <cmath>

#include "host/document/document_limits.h"

namespace zelta::importer {
namespace {

// Gathers subpaths as fz_walk_path hands out their pieces (device space).
struct PathCollector {
  fz_matrix ctm;
  const PageSpace* space = nullptr;
  std::vector<host::PathGeometry> subpaths;
  bool open = false;  // a subpath is being drawn
  // Once set it stays set: the walk runs on to its end, and SubpathsOf then throws away all that
  // was gathered.
  bool failed = false;

  std::optional<platform::HostPoint> Point(float x, float y) {
    auto point = space->ToHost(fz_transform_point(fz_make_point(x, y), ctm));
    if (!point) failed = true;
    return point;
  }
  host::PathGeometry& Current() { return subpaths.back(); }
  // Takes the point by value: Add passes an anchor that lives inside subpaths, and emplace_back
  // may move that storage before the point is used.
  void Start(platform::HostPoint at) {
    subpaths.emplace_back();
    Current().segments.push_back(host::Segment{at, at, at, false});
    open = true;
  }
  void Add(platform::HostPoint out, platform::HostPoint in, platform::HostPoint anchor) {
    if (!open) Start(Current().segments.front().anchor);  // drawing on after a close
    // A piece is split over two segments: its first handle leaves the previous anchor, its second
    // arrives at the new one. The new segment's out handle rests on its anchor until the next
    // piece sets it.
    Current().segments.back().out = out;
    Current().segments.push_back(host::Segment{anchor, in, anchor, false});
    if (Current().segments.size() > host::kMaxSegmentsPerPath) failed = true;
  }
};

PathCollector& Of(void* argument) { return *static_cast<PathCollector*>(argument); }

void MoveTo(fz_context*, void* argument, float x, float y) {
  PathCollector& collector = Of(argument);
  if (auto point = collector.Point(x, y)) collector.Start(*point);
}

void LineTo(fz_context*, void* argument, float x, float y) {
  PathCollector& collector = Of(argument);
  // No subpath exists yet when the path's first move was refused for its coordinates; Current()
  // would then have nothing to return.
  if (collector.subpaths.empty()) return;
  if (auto point = collector.Point(x, y)) {
    // After a close the current point is the start of the closed subpath, not its last anchor. A
    // handle on each end marks the side as straight.
    const platform::HostPoint from =
        collector.open ? collector.Current().segments.back().anchor : collector.Current().segments.front().anchor;
    collector.Add(from, *point, *point);
  }
}

void CurveTo(fz_context*, void* argument, float x1, float y1, float x2, float y2, float x3, float y3) {
  PathCollector& collector = Of(argument);
  if (collector.subpaths.empty()) return;
  const auto first = collector.Point(x1, y1);
  const auto second = collector.Point(x2, y2);
  const auto end = collector.Point(x3, y3);
  if (first && second && end) collector.Add(*first, *second, *end);
}

bool SamePoint(platform::HostPoint a, platform::HostPoint b) { return a.h == b.h && a.v == b.v; }

// A square drawn as a move, four lines back to the start and a close arrives with five segments
// and ends with four. Keeping the fifth would leave a side of no length. A single segment stays as
// it is, and SubpathsOf drops it later.
void ClosePath(fz_context*, void* argument) {
  PathCollector& collector = Of(argument);
  if (collector.subpaths.empty() || !collector.open) return;
  host::PathGeometry& path = collector.Current();
  path.closed = true;
  // A subpath drawn back to its start closes there: the last anchor is the first.
  if (path.segments.size() > 1 && SamePoint(path.segments.back().anchor, path.segments.front().anchor)) {
    // The curve that arrived at the removed anchor now arrives at the first one, so its handle
    // moves along.
    path.segments.front().in = path.segments.back().in;
    path.segments.pop_back();
  }
  collector.open = false;
}

// The last four callbacks are optional in MuPDF: where they are null, it hands out rectangles and
// shorthand curves as the moves, lines, curves and closes handled here.
const fz_path_walker kWalker = {MoveTo, LineTo, CurveTo, ClosePath, nullptr, nullptr, nullptr, nullptr};

platform::HostPoint CubicPoint(platform::HostPoint p0, platform::HostPoint p1, platform::HostPoint p2,
                               platform::HostPoint p3, double t) {
  const double u = 1.0 - t;
  const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
  return {static_cast<float>(a * p0.h + b * p1.h + c * p2.h + d * p3.h),
          static_cast<float>(a * p0.v + b * p1.v + c * p2.v + d * p3.v)};
}

// The area the closed path encloses, positive counterclockwise (y up); curves are followed
// through a few points each, which is plenty to tell the direction.
double SignedArea(const host::PathGeometry& path) {
  constexpr int kStepsPerCurve = 8;
  double area = 0.0;
  const std::size_t count = path.segments.size();
  const auto add = [&](platform::HostPoint a, platform::HostPoint b) {
    // Sums cross products, each twice the area of a triangle with the origin. The square (0,0),
    // (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, halved to 1 at the end; run the other way it
    // gives -1.
    area += static_cast<double>(a.h) * b.v - static_cast<double>(b.h) * a.v;
  };
  for (std::size_t index = 0; index < count; ++index) {
    const host::Segment& from = path.segments[index];
    const host::Segment& to = path.segments[(index + 1) % count];
    const bool straight = SamePoint(from.out, from.anchor) && SamePoint(to.in, to.anchor);
    if (straight) {
      add(from.anchor, to.anchor);
      continue;
    }
    platform::HostPoint previous = from.anchor;
    for (int step = 1; step <= kStepsPerCurve; ++step) {
      // The last step takes the anchor itself, so rounding leaves no gap before the next side.
      const platform::HostPoint next =
          step == kStepsPerCurve ? to.anchor
                                 : CubicPoint(from.anchor, from.out, to.in, to.anchor,
                                              static_cast<double>(step) / kStepsPerCurve);
      add(previous, next);
      previous = next;
    }
  }
  return area / 2.0;
}

// The same path run the other way round.
void Reverse(host::PathGeometry& path) {
  std::reverse(path.segments.begin(), path.segments.end());
  // Run backwards, the handle that led out of an anchor leads into it.
  for (host::Segment& segment : path.segments) std::swap(segment.in, segment.out);
}

struct Box {
  double left, bottom, right, top;
};

Box BoxOf(const host::PathGeometry& path) {
  // Starts inside out, so the first point sets all four sides, and a path without segments
  // overlaps nothing.
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const host::Segment& segment : path.segments) {
    // A cubic curve stays within the hull of its anchors and handles, so the box may be larger
    // than the curve but not smaller.
    for (const platform::HostPoint point : {segment.anchor, segment.in, segment.out}) {
      box.left = std::min(box.left, static_cast<double>(point.h));
      box.right = std::max(box.right, static_cast<double>(point.h));
      box.bottom = std::min(box.bottom, static_cast<double>(point.v));
      box.top = std::max(box.top, static_cast<double>(point.v));
    }
  }
  return box;
}

bool Overlap(const Box& a, const Box& b) {
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Collects the corners of one straight-sided subpath.
struct Corners {
  // Four corners, and room for a closing point that repeats the first.
  fz_point points[5];
  int count;
  bool moved;  // a move after the first subpath
  bool other;  // curves, more subpaths or corners
};

void CornerMoveTo(fz_context*, void* argument, float x, float y) {
  auto& corners = *static_cast<Corners*>(argument);
  if (corners.count == 0) {
    corners.points[corners.count++] = fz_make_point(x, y);
  } else {
    // Not a reason to refuse by itself: a trailing move draws nothing. A line after it sets other.
    corners.moved = true;
  }
}
void CornerLineTo(fz_context*, void* argument, float x, float y) {
  auto& corners = *static_cast<Corners*>(argument);
  if (corners.count == 0 || corners.count >= 5 || corners.moved) {
    corners.other = true;
    return;
  }
  corners.points[corners.count++] = fz_make_point(x, y);
}
void CornerCurveTo(fz_context*, void* argument, float, float, float, float, float, float) {
  static_cast<Corners*>(argument)->other = true;
}
// Adds no point: whether the fourth side is drawn or left to the close makes no difference to the
// corners.
void CornerClose(fz_context*, void*) {}
const fz_path_walker kCornerWalker = {CornerMoveTo, CornerLineTo, CornerCurveTo, CornerClose,
                                      nullptr,      nullptr,      nullptr,       nullptr};

}  // namespace

std::optional<QuadrilateralCorners> QuadrilateralCornersOf(fz_context* context, const fz_path* path) {
  Corners corners{};
  fz_walk_path(context, path, &kCornerWalker, &corners);
  int count = corners.count;
  // The comparison is exact: a fifth point elsewhere keeps the count at 5 and the path is refused.
  if (count == 5 && corners.points[4].x == corners.points[0].x && corners.points[4].y == corners.points[0].y) count = 4;
  if (corners.other || count != 4) return std::nullopt;
  return QuadrilateralCorners{corners.points[0], corners.points[1], corners.points[2], corners.points[3]};
}

std::optional<std::vector<host::PathGeometry>> SubpathsOf(fz_context* context, const fz_path* path,
                                                          fz_matrix ctm, const PageSpace& space) {
  PathCollector collector;
  collector.ctm = ctm;
  collector.space = &space;
  fz_walk_path(context, path, &kWalker, &collector);
  if (collector.failed) return std::nullopt;
  // A subpath of one segment is a move with nothing drawn after it. When all are dropped the
  // result is an empty list, which differs from none.
  std::erase_if(collector.subpaths, [](const host::PathGeometry& subpath) { return subpath.segments.size() < 2; });
  return std::move(collector.subpaths);
}

// Needs at least one subpath, each with a segment. For A, B and C the path runs round A, bridges
// to B, runs round B, bridges to C, runs round C, then returns by way of B's start, and closing it
// leads to A.
host::PathGeometry JoinedSubpaths(const std::vector<host::PathGeometry>& subpaths) {
  host::PathGeometry joined;
  joined.closed = true;
  for (const host::PathGeometry& subpath : subpaths) {
    // The subpath, closed back to its start; the bridge to the next start is the line from
    // this start, and the way back is added at the end.
    std::vector<host::Segment> segments = subpath.segments;
    const host::Segment first = segments.front();
    // The repeated start takes over the arriving handle of the closing side; its out handle, and
    // the in handle of the original start, sit on the anchor so that the bridges are straight.
    host::Segment back{first.anchor, first.in, first.anchor, false};
    segments.front().in = first.anchor;
    segments.push_back(back);
    joined.segments.insert(joined.segments.end(), segments.begin(), segments.end());
  }
  // The bridges back, from the last start to the first (which the closing segment reaches).
  for (std::size_t index = subpaths.size() - 1; index-- > 1;) {
    const platform::HostPoint start = subpaths[index].segments.front().anchor;
    joined.segments.push_back(host::Segment{start, start, start, false});
  }
  return joined;
}

void TurnCounterclockwise(std::vector<host::PathGeometry>& contours) {
  double area = 0.0;
  // The areas are summed before deciding, so holes keep running against their outline. An outline
  // of -10 with a hole of +4 sums to -6: both are reversed, to 10 and -4.
  for (const host::PathGeometry& contour : contours) area += SignedArea(contour);
  if (area < 0.0) {
    for (host::PathGeometry& contour : contours) Reverse(contour);
  }
}

// A hole that runs against its outline does not count, as both rules leave it empty. Each subpath
// is looked at as a whole; one that crosses itself is CrossesItself's concern.
bool FillRulesMayDiffer(const std::vector<host::PathGeometry>& subpaths) {
  std::vector<Box> boxes;
  std::vector<bool> clockwise;
  for (const host::PathGeometry& subpath : subpaths) {
    boxes.push_back(BoxOf(subpath));
    clockwise.push_back(SignedArea(subpath) < 0.0);
  }
  for (std::size_t a = 0; a < subpaths.size(); ++a) {
    for (std::size_t b = a + 1; b < subpaths.size(); ++b) {
      if (clockwise[a] == clockwise[b] && Overlap(boxes[a], boxes[b])) return true;
    }
  }
  return false;
}

namespace {

struct Edge {
  double x0, y0, x1, y1;
  double Left() const { return std::min(x0, x1); }
  double Right() const { return std::max(x0, x1); }
};

// The closed outline as straight edges: each curve cut into kCurvePieces chords.
std::vector<Edge> OutlineEdges(const host::PathGeometry& path) {
  constexpr int kCurvePieces = 16;
  std::vector<Edge> edges;
  const std::size_t count = path.segments.size();
  for (std::size_t index = 0; index < count; ++index) {
    const host::Segment& from = path.segments[index];
    const host::Segment& to = path.segments[(index + 1) % count];
    const bool straight = SamePoint(from.out, from.anchor) && SamePoint(to.in, to.anchor);
    const int pieces = straight ? 1 : kCurvePieces;
    double x = from.anchor.h, y = from.anchor.v;
    for (int piece = 1; piece <= pieces; ++piece) {
      // At the last piece u is 0, so the chord ends on the anchor and the next side starts from
      // the same point.
      const double t = static_cast<double>(piece) / pieces, u = 1.0 - t;
      const double nx = u * u * u * from.anchor.h + 3 * u * u * t * from.out.h + 3 * u * t * t * to.in.h +
                        t * t * t * to.anchor.h;
      const double ny = u * u * u * from.anchor.v + 3 * u * u * t * from.out.v + 3 * u * t * t * to.in.v +
                        t * t * t * to.anchor.v;
      edges.push_back({x, y, nx, ny});
      x = nx;
      y = ny;
    }
  }
  return edges;
}

double Turn(double ax, double ay, double bx, double by, double cx, double cy) {
  // Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
  // b (y up), zero when it lies on it.
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Each edge strictly crosses the other's line.
bool Cross(const Edge& a, const Edge& b) {
  const double d1 = Turn(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0);
  const double d2 = Turn(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
  const double d3 = Turn(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0);
  const double d4 = Turn(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
  // Neighbouring edges share an end point, whose turn is zero, so they do not count as crossing;
  // edges that touch or lie along each other do not either. (0,0)-(2,2) and (0,2)-(2,0) give 4,
  // -4, -4 and 4: a crossing.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

bool CrossesItself(const host::PathGeometry& path) {
  // Edges in order of their left ends; each is tried against those still reaching it.
  constexpr std::size_t kMaxTries = 20000000;
  const std::vector<Edge> edges = OutlineEdges(path);
  std::vector<std::size_t> order(edges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return edges[a].Left() < edges[b].Left(); });
  std::vector<std::size_t> reaching;
  std::size_t tries = 0;
  for (const std::size_t index : order) {
    const Edge& edge = edges[index];
    // Left ends only grow along the order, so an edge that ends before this one starts cannot meet
    // any later edge and can go for good.
    std::erase_if(reaching, [&](std::size_t other) { return edges[other].Right() < edge.Left(); });
    for (const std::size_t other : reaching) {
      // The list stays short for ordinary outlines, but 10,000 edges that all span the same width
      // would need about 50 million tries.
      if (++tries > kMaxTries) return true;  // too many to tell: as if it did
      if (Cross(edge, edges[other])) return true;
    }
    reaching.push_back(index);
  }
  return false;
}

namespace {

void CopyMoveTo(fz_context* context, void* copy, float x, float y) { fz_moveto(context, static_cast<fz_path*>(copy), x, y); }
void CopyLineTo(fz_context* context, void* copy, float x, float y) { fz_lineto(context, static_cast<fz_path*>(copy), x, y); }
void CopyCurveTo(fz_context* context, void* copy, float x1, float y1, float x2, float y2, float x3, float y3) {
  fz_curveto(context, static_cast<fz_path*>(copy), x1, y1, x2, y2, x3, y3);
}
void CopyClosePath(fz_context* context, void* copy) { fz_closepath(context, static_cast<fz_path*>(copy)); }

// As with kWalker, the null entries make MuPDF break rectangles and shorthand curves into the four
// basic pieces, which are all the copy needs.
const fz_path_walker kCopier = {CopyMoveTo, CopyLineTo, CopyCurveTo, CopyClosePath, nullptr, nullptr, nullptr, nullptr};

}  // namespace

fz_path* CopiedPath(fz_context* context, const fz_path* path) {
  // Made before fz_try, so a failure here leaves nothing to drop. If the walk fails, the
  // half-built copy is dropped before the error goes on; otherwise the caller owns it.
  fz_path* volatile copy = fz_new_path(context);
  fz_try(context) { fz_walk_path(context, path, &kCopier, copy); }
  fz_catch(context) {
    fz_drop_path(context, copy);
    fz_rethrow(context);
  }
  return copy;
}

}  // namespace zelta::importer
