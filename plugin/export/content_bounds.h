#pragma once
// The bounds of the visible content, which the movie rectangle follows.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

// left, top, right, bottom in points, y up.
struct ContentBounds {
  float left;
  float top;
  float right;
  float bottom;
};

// The start value: no leaf art seen yet.
ContentBounds EmptyContentBounds();
bool IsEmptyContentBounds(const ContentBounds& bounds);

// Union of the bounds of the leaf art on visible layers, every side clamped at 0, and the
// number of visible leaves (the walk's progress total).
platform::HostError ScanContentBounds(ContentBounds& bounds, std::int32_t& objectTotal);

// Over art and its following siblings; containers count only through their leaves.
platform::HostError AccumulateBounds(platform::ArtHandle art, ContentBounds& bounds,
                                     std::int32_t& objectTotal);

}  // namespace zelta
