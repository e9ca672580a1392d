#pragma once
// The units of path conversion: host points become 1/128 point for the curve approximation,
// and its pieces become twips in the movie's frame (y down).
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/vector/geometry_types.h"

namespace zelta {

// trunc(v * 32 + 0.5), then * 4.
std::int32_t ToSubPoint(float value);
IntPoint ToSubPoint(const platform::HostPoint& point);

// (v * 20) >> 7 less the origin, y flipped. A coordinate the movie's bit counts cannot hold
// clears inRange and becomes 0.
IntPoint SubPointToTwips(IntPoint point, std::int32_t originX, std::int32_t originY, bool& inRange);
QuadCurve SubPointToTwips(const QuadCurve& piece, std::int32_t originX, std::int32_t originY,
                          bool& inRange);

}  // namespace zelta
