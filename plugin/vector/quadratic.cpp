/*
 * Evaluates, halves, straightens and searches quadratic edges held in integer coordinates. The
 * search for the nearest point starts with the tolerance as its best distance, halves the curve
 * repeatedly, drops pieces whose control box lies too far away, and measures the rest against
 * their chords. One NearestSearch record travels through the recursion, so a hit in one half
 * narrows the work in the other. Where isLine is set, the bulge, the box and the search ignore the
 * control point and use the chord alone.
 */
#include "plugin/vector/quadratic.h"

#include "plugin/vector/fixed_arithmetic.h"
#include "plugin/vector/integer_conversions.h"
#include "plugin/vector/segment_geometry.h"
#include "plugin/vector/vector_length.h"

namespace zelta {
namespace {

constexpr Fixed kNoParameter = -kFixedOne;
constexpr std::int32_t kStraightLimit = 4;
// At t = 1/2 the curve leaves its chord by half the bulge, so a piece at this limit strays about 2
// units from the chord that stands in for it.
constexpr std::int32_t kLeafBulge = 4;
// Counted in raw Fixed steps: the half width starts at 32768 and reaches 2 after 14 halvings,
// which bounds the recursion depth.
constexpr Fixed kLeafHalfWidth = 2;

// Uses start - 2t(start - control) + t²(start - 2·control + end). With 0, 160, 0 and t = 1/4 the
// terms are 0 + 80 - 20 = 60.
std::int32_t CoordinateAt(std::int32_t start, std::int32_t control, std::int32_t end, Fixed t,
                          Fixed tSquared) {
  const std::int64_t a = std::int64_t{start} - 2 * std::int64_t{control} + end;
  const std::int64_t b = std::int64_t{start} - control;
  return SaturateToInt32(start - 2 * MulFixedUnwrapped(t, b) + MulFixedUnwrapped(tSquared, a));
}

// The division truncates towards zero, whereas SplitQuadHalf floors: for 0, -1, 0 this gives 0 and
// the split's middle is -1.
std::int32_t CoordinateAtHalf(std::int32_t start, std::int32_t control, std::int32_t end) {
  return static_cast<std::int32_t>((std::int64_t{start} + 2 * std::int64_t{control} + end) / 4);
}

// Where n lies along the chord a-b, as a Fixed fraction of its length. A chord of zero
// length has every point at its start.
Fixed ChordParameter(IntPoint a, IntPoint n, IntPoint b) {
  const std::int32_t chordLength = PointDistance(a, b);
  if (chordLength == 0) {
    return 0;
  }
  return DivFixed(PointDistance(a, n), chordLength);
}

struct NearestSearch {
  IntPoint target;
  Fixed bestParameter = kNoParameter;
  std::int32_t bestDistance = 0;
};

// Searches the piece covering parameters t - halfWidth .. t + halfWidth of the curve on which
// the search started.
void SearchNearest(const QuadCurve& piece, Fixed t, Fixed halfWidth, NearestSearch& search) {
  // The curve stays inside its control box, so this piece cannot beat a best distance that the box
  // itself exceeds.
  if (RectDistance(ControlBox(piece), search.target) > search.bestDistance) {
    return;
  }
  if (QuadBulge(piece) <= kLeafBulge || halfWidth <= kLeafHalfWidth) {
    IntPoint nearest;
    const std::int32_t distance =
        PointSegmentDistance(piece.p0, piece.p1, search.target, &nearest);
    if (distance < search.bestDistance) {
      // Maps the chord fraction onto the piece's own range. For t = 1/4, halfWidth = 1/4 and along
      // = 3/4 the result is 1/4 + 1/4 · 1/2 = 3/8.
      const Fixed along = ChordParameter(piece.p0, nearest, piece.p1);
      search.bestParameter =
          WrappingAdd(t, MulFixed(WrappingSubtract(along, kFixedHalf), 2 * halfWidth));
      search.bestDistance = distance;
    }
    return;
  }
  QuadCurve left;
  QuadCurve right;
  SplitQuadHalf(piece, left, right);
  const Fixed quarterWidth = halfWidth >> 1;
  // Taking the half with the nearer control point first tends to shrink bestDistance early, so the
  // other half is more often skipped whole.
  if (ApproxDistance(left.control, search.target) < ApproxDistance(right.control, search.target)) {
    SearchNearest(left, t - quarterWidth, quarterWidth, search);
    SearchNearest(right, t + quarterWidth, quarterWidth, search);
  } else {
    SearchNearest(right, t + quarterWidth, quarterWidth, search);
    SearchNearest(left, t - quarterWidth, quarterWidth, search);
  }
}

}  // namespace

IntPoint QuadPointAt(const QuadCurve& quad, Fixed t) {
  if (t == kFixedHalf) {
    return IntPoint{CoordinateAtHalf(quad.p0.x, quad.control.x, quad.p1.x),
                    CoordinateAtHalf(quad.p0.y, quad.control.y, quad.p1.y)};
  }
  // Parameters beyond the curve's range are not extrapolated.
  if (t < 0) {
    t = 0;
  } else if (t > kFixedOne) {
    t = kFixedOne;
  }
  const Fixed tSquared = MulFixed(t, t);
  return IntPoint{CoordinateAt(quad.p0.x, quad.control.x, quad.p1.x, t, tSquared),
                  CoordinateAt(quad.p0.y, quad.control.y, quad.p1.y, t, tSquared)};
}

int QuadIsFlat(const QuadCurve& quad, std::int32_t tolerance) {
  return PointSegmentDistance(quad.p0, quad.p1, QuadPointAt(quad, kFixedHalf)) < tolerance ? 1 : 0;
}

void SplitQuadHalf(const QuadCurve& quad, QuadCurve& left, QuadCurve& right) {
  const IntPoint leftControl = FloorMidpoint(quad.p0, quad.control);
  const IntPoint rightControl = FloorMidpoint(quad.control, quad.p1);
  const IntPoint middle = FloorMidpoint(leftControl, rightControl);
  const QuadCurve source = quad;  // left or right may be the input itself
  left = QuadCurve{source.p0, leftControl, middle, source.isLine};
  right = QuadCurve{middle, rightControl, source.p1, source.isLine};
}

void StraightenQuad(QuadCurve& quad) {
  // The distance is to the segment, not to its endless line, so a control point in line with the
  // chord but more than 4 units past an end keeps the curve.
  if (PointSegmentDistance(quad.p0, quad.p1, quad.control) <= kStraightLimit) {
    quad.control = FloorMidpoint(quad.p0, quad.p1);
    quad.isLine = 1;
  }
}

std::int32_t QuadBulge(const QuadCurve& quad) {
  if (quad.isLine != 0) {
    return 0;
  }
  return ApproxDistance(FloorMidpoint(quad.p0, quad.p1), quad.control);
}

IntRect ControlBox(const QuadCurve& quad) {
  IntRect box{quad.p0.x < quad.p1.x ? quad.p0.x : quad.p1.x,
              quad.p0.x < quad.p1.x ? quad.p1.x : quad.p0.x,
              quad.p0.y < quad.p1.y ? quad.p0.y : quad.p1.y,
              quad.p0.y < quad.p1.y ? quad.p1.y : quad.p0.y};
  if (quad.isLine == 0) {
    if (quad.control.x < box.xmin) {
      box.xmin = quad.control.x;
    }
    if (quad.control.x > box.xmax) {
      box.xmax = quad.control.x;
    }
    if (quad.control.y < box.ymin) {
      box.ymin = quad.control.y;
    }
    if (quad.control.y > box.ymax) {
      box.ymax = quad.control.y;
    }
  }
  return box;
}

Fixed NearestParamOnQuad(const QuadCurve& quad, IntPoint point, std::int32_t tolerance,
                         IntPoint* nearest) {
  if (quad.isLine != 0) {
    IntPoint foot;
    if (PointSegmentDistance(quad.p0, quad.p1, point, &foot) >= tolerance) {
      return kNoParameter;
    }
    if (nearest != nullptr) {
      *nearest = foot;
    }
    return ChordParameter(quad.p0, foot, quad.p1);
  }
  NearestSearch search;
  search.target = point;
  search.bestDistance = tolerance;
  SearchNearest(quad, kFixedHalf, kFixedHalf, search);
  // The point is taken from the curve at the found parameter, not from the leaf's chord; without a
  // hit it is left alone.
  if (nearest != nullptr && search.bestParameter != kNoParameter) {
    *nearest = QuadPointAt(quad, search.bestParameter);
  }
  return search.bestParameter;
}

}  // namespace zelta
