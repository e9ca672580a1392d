/*
 * Converts contours from twips to pixel paths whose coordinates stay within the safe square. Both
 * entry points transform a contour through ContourInPixels, which also reports whether it fits.
 * One that fits is copied with its curves intact; otherwise it is flattened to points and cut, as
 * a polygon in AreaPath or as separate lines in LinePath. Segments are expected to be chained,
 * each starting where the previous one ended, because only the first start point is used.
 */
#include "tools/zmv-preview/device_path.h"

#include <cmath>
#include <optional>
#include <utility>

namespace zelta::preview {

namespace {

// Allowed distance of a flattened curve from the true one, in pixels.
constexpr double kFlatteningTolerance = 0.25;

// A contour segment in pixels. The control point counts only when curved is set.
struct DeviceSegment {
  DevicePoint from;
  DevicePoint control;
  DevicePoint to;
  bool curved = false;
};

DevicePoint Transform(const Affine& map, const zmv::Point& point) {
  return Apply(map, static_cast<double>(point.x), static_cast<double>(point.y));
}

DeviceSegment ToDevice(const Affine& map, const ContourSegment& segment) {
  return DeviceSegment{Transform(map, segment.from), Transform(map, segment.control),
                       Transform(map, segment.to), segment.curved};
}

// NaN fails both comparisons, so such a point counts as outside.
bool InsideSquare(const DevicePoint& point, double limit) {
  return std::fabs(point.x) <= limit && std::fabs(point.y) <= limit;
}

// The control points bound the curve, so checking them is enough.
bool SegmentInsideSquare(const DeviceSegment& segment, double limit) {
  return InsideSquare(segment.from, limit) && InsideSquare(segment.to, limit) &&
         (!segment.curved || InsideSquare(segment.control, limit));
}

PathElement MoveTo(const DevicePoint& point) {
  return PathElement{PathOperation::MoveTo, {point, {}, {}}};
}

PathElement LineTo(const DevicePoint& point) {
  return PathElement{PathOperation::LineTo, {point, {}, {}}};
}

// The quadratic as the cubic with the same curve.
PathElement QuadraticTo(const DeviceSegment& segment) {
  const DevicePoint& p0 = segment.from;
  const DevicePoint& c = segment.control;
  const DevicePoint& p1 = segment.to;
  // Each cubic control lies two thirds of the way from an end point to the quadratic's control:
  // with x values 0, 3 and 6 the controls land at 2 and 4.
  const DevicePoint c1{p0.x + 2.0 / 3.0 * (c.x - p0.x), p0.y + 2.0 / 3.0 * (c.y - p0.y)};
  const DevicePoint c2{p1.x + 2.0 / 3.0 * (c.x - p1.x), p1.y + 2.0 / 3.0 * (c.y - p1.y)};
  return PathElement{PathOperation::CurveTo, {c1, c2, p1}};
}

PathElement Close() { return PathElement{PathOperation::Close, {}}; }

// Needs at least one segment; both callers skip empty contours first.
void AppendExact(const std::vector<DeviceSegment>& segments, bool close, DevicePath& path) {
  path.push_back(MoveTo(segments.front().from));
  for (const DeviceSegment& segment : segments) {
    path.push_back(segment.curved ? QuadraticTo(segment) : LineTo(segment.to));
  }
  if (close) path.push_back(Close());
}

// Points after segment.from along the segment, the last one being segment.to.
void AppendFlattened(const DeviceSegment& segment, std::vector<DevicePoint>& points) {
  if (!segment.curved) {
    points.push_back(segment.to);
    return;
  }
  // The second difference bounds how far a chord of the curve strays from it.
  const double bendX = segment.from.x - 2.0 * segment.control.x + segment.to.x;
  const double bendY = segment.from.y - 2.0 * segment.control.y + segment.to.y;
  const double pieces =
      std::ceil(std::sqrt(std::hypot(bendX, bendY) / (8.0 * kFlatteningTolerance)));
  // The negated comparison sends NaN and infinity to the cap before the cast could see them. A
  // curve with no bend gives 0 pieces and is raised to 1.
  const std::int32_t count = !(pieces <= kMaxFlatteningPieces) ? kMaxFlatteningPieces
                             : pieces < 1.0                    ? 1
                                                               : static_cast<std::int32_t>(pieces);
  // Starts at 1 because the start point is already in the list. The last step has t = 1 and u = 0,
  // which lands on segment.to.
  for (std::int32_t i = 1; i <= count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double u = 1.0 - t;
    points.push_back(
        {u * u * segment.from.x + 2.0 * u * t * segment.control.x + t * t * segment.to.x,
         u * u * segment.from.y + 2.0 * u * t * segment.control.y + t * t * segment.to.y});
  }
}

std::vector<DevicePoint> Flatten(const std::vector<DeviceSegment>& segments) {
  std::vector<DevicePoint> points{segments.front().from};
  for (const DeviceSegment& segment : segments) AppendFlattened(segment, points);
  return points;
}

// The part of from..to inside the square (Liang-Barsky), or none.
std::optional<std::pair<DevicePoint, DevicePoint>> CutSegment(const DevicePoint& from,
                                                              const DevicePoint& to, double limit) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  double enter = 0.0;
  double leave = 1.0;
  // Each side gives a condition t * direction <= room on the position t along the segment. A
  // negative direction means moving inwards across that side, which raises enter; a positive one
  // lowers leave. With limit 10, going from (0, 0) to (40, 0) sets leave to 0.25 and ends at (10,
  // 0).
  const double directions[] = {-dx, dx, -dy, dy};
  const double room[] = {from.x + limit, limit - from.x, from.y + limit, limit - from.y};
  for (int side = 0; side < 4; ++side) {
    // Parallel to this side: there is no crossing to divide for, and the segment is wholly on one
    // side of it.
    if (directions[side] == 0.0) {
      if (room[side] < 0.0) return std::nullopt;
      continue;
    }
    const double t = room[side] / directions[side];
    if (directions[side] < 0.0) {
      if (t > enter) enter = t;
    } else if (t < leave) {
      leave = t;
    }
    if (enter > leave) return std::nullopt;
  }
  return std::pair{DevicePoint{from.x + enter * dx, from.y + enter * dy},
                   DevicePoint{from.x + leave * dx, from.y + leave * dy}};
}

void AppendCutLines(const std::vector<DevicePoint>& points, DevicePath& path) {
  bool penDown = false;
  DevicePoint pen;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto piece = CutSegment(points[i - 1], points[i], kSafeCoordinate);
    if (!piece.has_value()) {
      penDown = false;
      continue;
    }
    // A new subpath starts only after a gap or a jump. Where a piece begins exactly at the pen,
    // the line goes on, so the stroke gets a join there and not two caps.
    if (!penDown || pen.x != piece->first.x || pen.y != piece->first.y) {
      path.push_back(MoveTo(piece->first));
    }
    path.push_back(LineTo(piece->second));
    pen = piece->second;
    penDown = true;
  }
}

// One side of the square: keeps the points with sign * coordinate <= limit.
std::vector<DevicePoint> CutAgainstSide(const std::vector<DevicePoint>& polygon, bool alongX,
                                        double sign, double limit) {
  std::vector<DevicePoint> kept;
  if (polygon.empty()) return kept;
  const auto distance = [&](const DevicePoint& point) {
    return limit - sign * (alongX ? point.x : point.y);
  };
  // Starting from the last point makes the closing edge the first one tested.
  DevicePoint previous = polygon.back();
  double previousRoom = distance(previous);
  for (const DevicePoint& point : polygon) {
    const double room = distance(point);
    // One room is negative and the other is not, so the divisor below cannot be zero. With limit
    // 10, going from x = 6 to x = 14 gives rooms 4 and -4, t = 0.5 and a crossing at 10.
    if ((room >= 0.0) != (previousRoom >= 0.0)) {
      const double t = previousRoom / (previousRoom - room);
      DevicePoint crossing{previous.x + t * (point.x - previous.x),
                           previous.y + t * (point.y - previous.y)};
      // Land exactly on the side, whatever the rounding of t did.
      (alongX ? crossing.x : crossing.y) = sign * limit;
      kept.push_back(crossing);
    }
    if (room >= 0.0) kept.push_back(point);
    previous = point;
    previousRoom = room;
  }
  return kept;
}

}  // namespace

// Each pass works on the previous result, which may already be empty. With limit 10, a square
// reaching from -20 to 20 ends up with its corners at +-10.
std::vector<DevicePoint> CutPolygon(const std::vector<DevicePoint>& polygon, double limit) {
  std::vector<DevicePoint> result = CutAgainstSide(polygon, true, 1.0, limit);
  result = CutAgainstSide(result, true, -1.0, limit);
  result = CutAgainstSide(result, false, 1.0, limit);
  return CutAgainstSide(result, false, -1.0, limit);
}

namespace {

// The contour in pixels; inside tells whether it stays within the square Cairo draws safely.
std::vector<DeviceSegment> ContourInPixels(const Contour& contour, const Affine& twipsToPixels,
                                           bool& inside) {
  std::vector<DeviceSegment> segments;
  inside = true;
  // The loop goes on after a segment falls outside, since cutting needs the whole contour.
  for (const ContourSegment& segment : contour.segments) {
    segments.push_back(ToDevice(twipsToPixels, segment));
    inside = inside && SegmentInsideSquare(segments.back(), kSafeCoordinate);
  }
  return segments;
}

}  // namespace

// All contours go into one path, so a fill rule applied to it sees them together and inner
// contours can act as holes.
DevicePath AreaPath(const std::vector<Contour>& contours, const Affine& twipsToPixels) {
  DevicePath path;
  for (const Contour& contour : contours) {
    if (contour.segments.empty()) continue;
    bool inside = true;
    const std::vector<DeviceSegment> segments = ContourInPixels(contour, twipsToPixels, inside);
    if (inside) {
      AppendExact(segments, true, path);
      continue;
    }
    // A contour that returns to its start holds that point twice here. This is harmless to the
    // cutting: an edge of zero length has equal room at both ends and makes no crossing.
    std::vector<DevicePoint> polygon = Flatten(segments);
    polygon = CutPolygon(polygon, kSafeCoordinate);
    // Fewer than three points enclose no area.
    if (polygon.size() < 3) continue;
    path.push_back(MoveTo(polygon.front()));
    for (std::size_t i = 1; i < polygon.size(); ++i) path.push_back(LineTo(polygon[i]));
    path.push_back(Close());
  }
  return path;
}

DevicePath LinePath(const std::vector<Contour>& contours, const Affine& twipsToPixels) {
  DevicePath path;
  for (const Contour& contour : contours) {
    if (contour.segments.empty()) continue;
    bool inside = true;
    const std::vector<DeviceSegment> segments = ContourInPixels(contour, twipsToPixels, inside);
    if (inside) {
      AppendExact(segments, contour.closed, path);
    } else {
      // Cut lines get no Close even for a closed contour: Cairo would join the last piece to the
      // start of its own subpath, which need not be the start of the contour.
      AppendCutLines(Flatten(segments), path);
    }
  }
  return path;
}

}  // namespace zelta::preview
