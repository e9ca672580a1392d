#pragma once
// The walk over one layer's art tree in the host's order.
#include <cstdint>

#include "platform/host_types.h"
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

// The progress value for step n of total: n, or n * 50000 past half way (32-bit products).
std::int32_t ProgressValue(std::int32_t n, std::int32_t total);
std::int32_t ProgressMaximum(std::int32_t total);

}  // namespace zelta
