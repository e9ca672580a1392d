#include "plugin/vector/sub_point_units.h"

#include "plugin/vector/float_conversions.h"

namespace zelta {
namespace {

constexpr std::int64_t kTwipsLimit = std::int64_t{1} << 30;

// A floor division by 6.4, worked in 64 bits: a control point far outside the anchors (a
// tangent intersection) must not overflow, and a coordinate the movie's bit counts cannot
// hold is reported, not wrapped.
std::int32_t ToTwipsAxis(std::int32_t value, std::int32_t origin, bool flip, bool& inRange) {
  const std::int64_t scaled = (std::int64_t{value} * 20) >> 7;
  const std::int64_t twips = flip ? std::int64_t{origin} - scaled : scaled - origin;
  if (twips <= -kTwipsLimit || twips >= kTwipsLimit) {
    inRange = false;
    return 0;
  }
  return static_cast<std::int32_t>(twips);
}

}  // namespace

std::int32_t ToSubPoint(float value) { return TruncateHalfUp(value * 32.0) * 4; }

IntPoint ToSubPoint(const platform::HostPoint& point) {
  return {ToSubPoint(point.h), ToSubPoint(point.v)};
}

IntPoint SubPointToTwips(IntPoint point, std::int32_t originX, std::int32_t originY, bool& inRange) {
  return {ToTwipsAxis(point.x, originX, false, inRange), ToTwipsAxis(point.y, originY, true, inRange)};
}

QuadCurve SubPointToTwips(const QuadCurve& piece, std::int32_t originX, std::int32_t originY,
                          bool& inRange) {
  return {SubPointToTwips(piece.p0, originX, originY, inRange),
          SubPointToTwips(piece.control, originX, originY, inRange),
          SubPointToTwips(piece.p1, originX, originY, inRange), piece.isLine};
}

}  // namespace zelta
