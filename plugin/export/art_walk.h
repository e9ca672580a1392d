#pragma once
// The walk over one layer's art tree in the host's order.
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/export/progress_values.h"
#include "plugin/options/export_settings.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {

// Hands every visible path to path conversion and every visible raster to raster
// conversion; clip groups become clipping layers over what they clip. characterId and
// depth run on across calls (ids upward, depths downward).
platform::HostError WalkArt(platform::ArtHandle art, bool followSiblings, MovieWriter& writer,
                            const ExportSettings& settings, std::int32_t& characterId,
                            std::int32_t& depth, std::int32_t clipDepth, std::int32_t originX,
                            std::int32_t originY, std::int32_t objectTotal);

}  // namespace zelta
