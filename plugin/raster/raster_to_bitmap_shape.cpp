#include "plugin/raster/raster_to_bitmap_shape.h"

namespace zelta {

// Placeholder until raster conversion lands: raster art is left out of the movie.
platform::HostError RasterToBitmapShape(platform::ArtHandle, MovieWriter&, const ExportSettings&,
                                        std::int32_t&, std::int32_t&, std::int32_t,
                                        const platform::HostRect&, std::int32_t, std::int32_t) {
  return platform::kNoError;
}

}  // namespace zelta
