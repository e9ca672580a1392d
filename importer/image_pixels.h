#pragma once
// MuPDF images into host raster pixels in their own colour kind: grey, RGB or process (other
// spaces become RGB), a soft mask as the alpha channel (grey with alpha, RGBA; the host holds
// no process pixels with alpha, so a masked process image becomes RGBA).
#include <memory>

#include <mupdf/fitz.h>

#include "host/images/raster_image.h"
#include "importer/warning_list.h"

namespace zelta::importer {

// Null, with a warning that says why, when the image is beyond the pixel limit or cannot be
// decoded.
std::shared_ptr<const host::RasterImage> ImagePixels(fz_context* context, fz_image* image, WarningList& warnings);

}  // namespace zelta::importer
