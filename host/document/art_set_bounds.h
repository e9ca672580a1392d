#pragma once
// Bounds of the members of an art set together, as the rasterizer draws them: hidden members
// and hidden art inside them are left out. Unclipped, every member counts with all it holds
// (art_bounds.h); clipped, a clip group counts as its clipping path, the most it can show.
// Text art counts by the bounds its drawing service gives; without one it has no geometry.
#include <optional>
#include <vector>

#include "host/document/art.h"
#include "host/document/cubic_extent.h"
#include "platform/host_types.h"

namespace zelta::host {

// Page bounds of text art as drawn; false when it draws nothing.
using TextBoundsSource = bool (*)(const Art& text, platform::HostRect* bounds);

// Page coordinates; none when nothing in the set has geometry.
std::optional<Extent> ArtSetExtent(const std::vector<const Art*>& members, bool clipped,
                                   TextBoundsSource textBounds);

}  // namespace zelta::host
