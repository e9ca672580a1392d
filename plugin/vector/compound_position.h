#pragma once
// Where a member of a compound path stands in the one shape the members share.
#include "platform/host_types.h"

namespace zelta {

struct CompoundPosition {
  bool first = true;  // begins the shape
  bool last = true;   // ends and places it
};

// For a member of a compound path, first and last tell whether a neighbour before or after
// it adds edges to the same shape; any other art is both first and last.
platform::HostError FindCompoundPosition(platform::ArtHandle art, CompoundPosition& position);

}  // namespace zelta
