#pragma once
// The outer edge of a gradient mesh as one path: the boundary vertices of its grid with the
// tangents that run along the boundary as handles.
#include "platform/host_types.h"

namespace zelta {

// Writes the outline of mesh into path, segment by segment from index 0: along i from
// (0, 0), along j from (I, 0), back along i from (I, J) and back along j from (0, J), where
// (I, J) is the grid size the host reports. The first failure ends the trace and is answered.
platform::HostError TraceMeshOutline(platform::ArtHandle mesh, platform::ArtHandle path);

}  // namespace zelta
