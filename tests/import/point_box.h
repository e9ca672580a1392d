#pragma once
// Where imported art landed: boxes around points and rectangles, a path's anchors.
#include <algorithm>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "platform/host_types.h"

namespace zelta::test_support {

struct PointBox {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(platform::HostPoint p) {
    left = std::min(left, p.h);
    right = std::max(right, p.h);
    bottom = std::min(bottom, p.v);
    top = std::max(top, p.v);
  }
  void Add(const fz_rect& r) {
    Add(platform::HostPoint{r.x0, r.y0});
    Add(platform::HostPoint{r.x1, r.y1});
  }
};

// The box around a path's anchor points.
inline PointBox AnchorPointBox(const host::PathGeometry& path) {
  PointBox box;
  for (const host::Segment& segment : path.segments) box.Add(segment.anchor);
  return box;
}

// A path's anchor points as h, v, h, v, ...
inline std::vector<float> AnchorCoordinates(const host::PathGeometry& path) {
  std::vector<float> coordinates;
  for (const host::Segment& segment : path.segments) {
    coordinates.push_back(segment.anchor.h);
    coordinates.push_back(segment.anchor.v);
  }
  return coordinates;
}

}  // namespace zelta::test_support
