#pragma once
// The members of a compound path fill together as one shape with one paint, so the
// complex-object pass converts a compound path as one object: the host expands a member's
// paint over the whole compound path and replaces the compound path, which would take the
// hidden source member with it if the member were converted alone.
#include "platform/host_types.h"

namespace zelta {

// The object converted for art: the compound path that holds it, or art itself.
platform::HostError ConversionUnit(platform::ArtHandle art, platform::ArtHandle& unit);

}  // namespace zelta
