#pragma once
// Raster art into a bitmap character shown through a bitmap-filled rectangle.
#include <cstdint>

#include "platform/error_codes.h"
#include "platform/host_types.h"
#include "plugin/options/export_settings.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {

// Reads the raster row by row from the host into 32-bit pixels, writes them as bitmap
// characterId + 1 (lossless or JPEG as the settings say) and a rectangle filled with it as
// characterId + 2, placed at depth - 1 (with clipDepth when it is not 0). A rotated raster is
// measured upright and placed turned back about the page origin; a mirrored one has its rows
// laid from the rectangle's bottom.
//
// Everything the host has to answer is asked before anything is written: a host failure
// (its code is returned), memory the host refuses (its code, kOutOfMemoryError for the
// heap), a raster wider or higher than a bitmap tag holds (kBitmapSizeError), bounds beyond
// the coordinate limits (kCoordinateRangeError) or a full movie (kMovieFullError) write
// nothing and leave characterId and depth as they were. A block the host refuses to take
// back is its code too, after the writing. Writer failures are not returned.
platform::HostError RasterToBitmapShape(platform::ArtHandle art, MovieWriter& writer,
                                        const ExportSettings& settings, std::int32_t& characterId,
                                        std::int32_t& depth, std::int32_t clipDepth,
                                        const platform::HostRect& artBounds, std::int32_t originX,
                                        std::int32_t originY);

}  // namespace zelta
