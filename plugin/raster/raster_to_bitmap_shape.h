#pragma once
// Raster art into a bitmap character shown through a bitmap-filled rectangle.
#include <cstdint>

#include "platform/error_codes.h"
#include "platform/host_types.h"
#include "plugin/options/export_settings.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {

platform::HostError RasterToBitmapShape(platform::ArtHandle art, MovieWriter& writer,
                                        const ExportSettings& settings, std::int32_t& characterId,
                                        std::int32_t& depth, std::int32_t clipDepth,
                                        const platform::HostRect& artBounds, std::int32_t originX,
                                        std::int32_t originY);

}  // namespace zelta
