#pragma once
#include "platform/host_types.h"

namespace zelta::host {

// One anchor of a path with its handles, in page coordinates (in text space for the glyph
// outlines text art carries).
struct Segment {
  platform::HostPoint anchor{0.0f, 0.0f};
  platform::HostPoint in{0.0f, 0.0f};
  platform::HostPoint out{0.0f, 0.0f};
  bool corner = false;
};

}  // namespace zelta::host
