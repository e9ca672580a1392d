/*
 * Turns a polyline with a width into one polygon that covers the stroked area. StrokeOutline cuts
 * the line into straight pieces with unit directions and normals, then hands them to the open or
 * the closed walk. Both walks go forwards along the left side and back along the right, and
 * AddJoin supplies the points at each vertex for either side.
 */
#include "host/document/stroke_outline.h"

#include <cmath>
#include <cstddef>

namespace zelta::host {
namespace {

struct Piece {
  PlanePoint from;
  PlanePoint to;
  PlanePoint direction;  // unit
  PlanePoint normal;     // unit, to the left of the direction
  double length;
};

// The ends must differ, since the length is the divisor of both unit vectors.
Piece MakePiece(PlanePoint from, PlanePoint to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  return {from, to, {dx / length, dy / length}, {-dy / length, dx / length}, length};
}

PlanePoint Offset(PlanePoint p, PlanePoint normal, double distance) {
  return {p.x + normal.x * distance, p.y + normal.y * distance};
}

// The points of one side (side +1 left, -1 right) at the vertex where incoming meets
// outgoing, in the order of travel along the path.
void AddJoin(std::vector<PlanePoint>& out, const Piece& incoming, const Piece& outgoing,
             double halfWidth, double side, double mitreLimit) {
  const PlanePoint v = incoming.to;
  const double cross = incoming.direction.x * outgoing.direction.y -
                       incoming.direction.y * outgoing.direction.x;
  const double dot = incoming.direction.x * outgoing.direction.x +
                     incoming.direction.y * outgoing.direction.y;
  const double h = halfWidth * side;
  const PlanePoint a = Offset(v, incoming.normal, h);
  const PlanePoint b = Offset(v, outgoing.normal, h);
  // Straight on, both offsets coincide, so one point is enough.
  if (cross == 0.0 && dot > 0.0) {
    out.push_back(a);
    return;
  }
  // A left turn has a positive cross product, which makes the right side the outer one. An exact
  // reversal has cross 0, so both sides take the inner branch.
  const bool outer = side * cross < 0.0;
  // The sides' crossing lies at v + h (n1 + n2) / (1 + dot), when the turn is not a reversal.
  const bool reversal = dot <= -1.0 + 1e-12;
  // For a left turn from (1, 0) to (0, 1) with half width 1, the bisector is (-1, 1) and dot is 0:
  // the left side meets at v + (-1, 1), the right at v + (1, -1).
  const PlanePoint bisector{incoming.normal.x + outgoing.normal.x,
                            incoming.normal.y + outgoing.normal.y};
  if (outer) {
    // Mitre length over width is 1 / cos(turn / 2).
    if (!reversal && (1.0 + dot) / 2.0 >= 1.0 / (mitreLimit * mitreLimit)) {
      out.push_back(Offset(v, bisector, h / (1.0 + dot)));
    } else {
      out.push_back(a);
      out.push_back(b);
    }
    return;
  }
  // Distance from the vertex back along each piece to the crossing, halfWidth * tan(turn / 2).
  // Infinity fails the test below, so a reversal goes through the vertex.
  const double reach = reversal ? INFINITY : halfWidth * std::sqrt((1.0 - dot) / (1.0 + dot));
  if (reach <= incoming.length / 2.0 && reach <= outgoing.length / 2.0) {
    out.push_back(Offset(v, bisector, h / (1.0 + dot)));
  } else {
    out.push_back(a);
    out.push_back(v);
    out.push_back(b);
  }
}

// Joins of one side at vertex ends of pieces[i] and pieces[i + 1], walked in reverse.
void AddJoinReversed(std::vector<PlanePoint>& out, const Piece& incoming, const Piece& outgoing,
                     double halfWidth, double side, double mitreLimit) {
  std::vector<PlanePoint> join;
  AddJoin(join, incoming, outgoing, halfWidth, side, mitreLimit);
  out.insert(out.end(), join.rbegin(), join.rend());
}

std::vector<PlanePoint> OpenOutline(const std::vector<Piece>& pieces, double hw, double limit) {
  std::vector<PlanePoint> out;
  out.push_back(Offset(pieces.front().from, pieces.front().normal, hw));
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    AddJoin(out, pieces[i], pieces[i + 1], hw, 1.0, limit);
  out.push_back(Offset(pieces.back().to, pieces.back().normal, hw));
  out.push_back(Offset(pieces.back().to, pieces.back().normal, -hw));
  // Stops before i reaches 0, as pieces[i - 1] must exist. A single piece skips both loops and
  // gives a rectangle.
  for (std::size_t i = pieces.size() - 1; i > 0; --i)
    AddJoinReversed(out, pieces[i - 1], pieces[i], hw, -1.0, limit);
  out.push_back(Offset(pieces.front().from, pieces.front().normal, -hw));
  return out;
}

std::vector<PlanePoint> ClosedOutline(const std::vector<Piece>& pieces, double hw, double limit) {
  const Piece& first = pieces.front();
  // An inner crossing uses at most half a piece, so it cannot pass this seam.
  const PlanePoint middle{(first.from.x + first.to.x) / 2.0, (first.from.y + first.to.y) / 2.0};
  const PlanePoint left = Offset(middle, first.normal, hw);
  const PlanePoint right = Offset(middle, first.normal, -hw);
  const std::size_t n = pieces.size();
  std::vector<PlanePoint> out{left};
  for (std::size_t i = 0; i < n; ++i) AddJoin(out, pieces[i], pieces[(i + 1) % n], hw, 1.0, limit);
  out.push_back(left);
  out.push_back(right);
  // Walking back from the seam, the first vertex met is the start of the first piece, hence the
  // join of pieces[n - 1] with pieces[0].
  for (std::size_t i = n; i > 0; --i)
    AddJoinReversed(out, pieces[i - 1], pieces[i % n], hw, -1.0, limit);
  out.push_back(right);
  return out;
}

}  // namespace

std::vector<PlanePoint> StrokeOutline(const Polyline& line, double width, double mitreLimit) {
  // The negated test also turns away a NaN width.
  if (!(width > 0.0) || line.points.size() < 2) return {};
  std::vector<Piece> pieces;
  const std::size_t n = line.points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) pieces.push_back(MakePiece(line.points[i], line.points[i + 1]));
  // A closed line must not repeat its first point at the end, or this piece would have no length.
  if (line.closed) pieces.push_back(MakePiece(line.points[n - 1], line.points[0]));
  const double hw = width / 2.0;
  return line.closed ? ClosedOutline(pieces, hw, mitreLimit) : OpenOutline(pieces, hw, mitreLimit);
}

}  // namespace zelta::host
