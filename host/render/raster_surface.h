#pragma once
// Raster pixels of every colour kind as a Cairo image (premultiplied ARGB): bitmap and grey
// are brightness, process ink goes through the host's CMYK to RGB conversion, alpha is
// straight in the raster and premultiplied here.
#include "host/images/raster_image.h"
#include "host/render/cairo_handles.h"

namespace zelta::host {

// Null for an image without pixels or when Cairo cannot make the surface.
CairoSurface RasterSurface(const RasterImage& image);

}  // namespace zelta::host
