/*
 * Renders a set of art objects into a raster placed relative to a reference object.
 * ComputeArtBounds yields a rectangle of the type Rasterize takes as bounds, and the progress
 * callback can stop the work.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/raster_types.h"

namespace platform {

inline constexpr const char* kRasterizeSuiteName = "AI Rasterize Suite";
inline constexpr std::int32_t kRasterizeSuiteVersion = 4;

struct RasterizeSuite {
  HostError(ZELTA_CALL* ComputeArtBounds)(ArtSetHandle artSet, HostRect* bounds, HostBool clipped);
  HostError(ZELTA_CALL* Rasterize)(ArtSetHandle artSet, const RasterizeSettings* settings,
                                   const HostRect* bounds, std::int16_t placement,
                                   ArtHandle reference, ArtHandle* raster,
                                   RasterizeProgressProc progress);
};

}  // namespace platform
