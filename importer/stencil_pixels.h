#pragma once
// An image mask (a stencil: PDF's /ImageMask, 1 bit a pixel) painted in a colour, as host
// raster pixels: the colour everywhere, the mask times the paint's opacity as the alpha
// channel. Grey paint gives grey with alpha, RGB paint RGBA; the host holds no process
// pixels with alpha, so process paint becomes RGBA (through the host's conversion, as a
// masked process image does), and every other colour RGBA through MuPDF's conversion.
#include <memory>

#include <mupdf/fitz.h>

#include "host/images/raster_image.h"
#include "importer/warning_list.h"

namespace zelta::importer {

// Null, with a warning that says why, when the mask is beyond the pixel limit or cannot be
// decoded.
std::shared_ptr<const host::RasterImage> StencilPixels(fz_context* context, fz_image* mask, fz_colorspace* space,
                                                       const float* color, float alpha, WarningList& warnings);

}  // namespace zelta::importer
