#pragma once
// The area a compound path fills, as one closed path: a clipping path is a single path, which
// the host's renderer fills non-zero and a movie fills even-odd.
//
// The members fill together even-odd. Each member is closed and joined to the next by a
// straight bridge that the path runs along once each way, so the bridges add nothing under
// either rule and the even-odd area is exactly the compound path's. For the non-zero rule each
// member is turned to run anticlockwise when it starts inside an even number of the other
// members and clockwise inside an odd number: where members nest without crossing, the
// winding number is then 1 inside an odd number of members and 0 elsewhere, the even-odd area
// again. No turning does that for members that cross one another; where they overlap the
// non-zero rule may fill what the even-odd rule leaves open.
#include <vector>

#include "host/document/art.h"

namespace zelta::host {

// The members' geometry, in their order; members without segments are left out. With one
// member the result is that member, closed.
PathGeometry CompoundOutline(const std::vector<const PathGeometry*>& members);

}  // namespace zelta::host
