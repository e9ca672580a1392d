#pragma once
// Rasterizing the duplicate of a complex object: a gradient mesh becomes a clip group of its
// outline and its raster, generic art (chart items) a raster. Both put the result directly
// above the source object and dispose of the duplicate, also after a failure.
#include "platform/host_types.h"
#include "plugin/options/export_settings.h"

namespace zelta {

struct RasterConversion {
  platform::HostError error;
  platform::ArtHandle replacement;  // what exists of the result, or null
};

RasterConversion RasterizeMeshDuplicate(platform::ArtHandle source, platform::ArtHandle duplicate,
                                        const ExportSettings& settings);
RasterConversion RasterizeGenericDuplicate(platform::ArtHandle source, platform::ArtHandle duplicate,
                                           const ExportSettings& settings);

}  // namespace zelta
