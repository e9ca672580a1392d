#pragma once
// What the host says about a path before anything of it is converted: whether it adds
// edges to a shape at all.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

struct PathOutline {
  std::int16_t segmentCount = 0;
  bool guide = false;
};

// The segment count, the art type and, for a plain path, the guide flag, in that order;
// the queries stop at the first failure, leaving the rest as they were.
platform::HostError ReadPathOutline(platform::ArtHandle art, PathOutline& outline);

// Paths of fewer than two anchors and guides add no edges.
bool AddsEdges(const PathOutline& outline);

}  // namespace zelta
