/*
 * Describes a path point by its anchor and two handle positions.
 */
#pragma once
#include <cstdint>

#include "platform/host_types.h"

namespace platform {

struct PathSegment {
  HostPoint anchor;
  HostPoint in;   // in-handle
  HostPoint out;  // out-handle
  HostBool corner;
};

}  // namespace platform
