#pragma once
// An image mask (a stencil: PDF's /ImageMask, 1 bit a pixel) painted in a colour, as host
// raster pixels: the colour everywhere, the mask times the paint's opacity as the alpha
// channel. Grey paint gives grey with alpha, RGB paint RGBA; the host holds no process
// pixels with alpha, so process paint becomes RGBA (through the host's conversion, as a
// masked process image does), and every other colour RGBA through MuPDF's conversion.
#include <cstdint>
#include <memory>

#include <mupdf/fitz.h>

#include "host/images/raster_image.h"
#include "importer/warning_list.h"

namespace zelta::importer {

// A stencil's pixels take up to nine bytes each in a document's text, of which the host reads
// at most 32 MiB: a mask of more pixels is reduced to at most this many, each the average of
// k x k of the mask's (with a warning).
inline constexpr std::uint64_t kMaxStencilPixels = 1u << 21;

struct StencilRaster {
  std::shared_ptr<const host::RasterImage> pixels;  // null, with a warning, when left out
  // The mask's size in these pixels (its width and height / k), which MuPDF's unit square
  // spans; a block at the edge reaches a little beyond the mask, uncovered there.
  double across = 0.0;
  double down = 0.0;
};

// Left out when the mask is beyond the pixel limit of an image or cannot be decoded.
StencilRaster StencilPixels(fz_context* context, fz_image* mask, fz_colorspace* space, const float* color,
                            float alpha, WarningList& warnings);

}  // namespace zelta::importer
