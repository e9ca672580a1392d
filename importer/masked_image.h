#pragma once
// MuPDF draws an image that carries a mask (a soft mask or a stencil, PDF's /SMask and /Mask)
// as a clip by that mask around the image. The image's pixels take the mask as their alpha
// channel (image_pixels.h), so such a clip needs no drawing of its own: this finds a recorded
// clip by an image mask that holds nothing but that.
#include <optional>

#include <mupdf/fitz.h>

namespace zelta::importer {

struct MaskedImage {
  fz_image* image;  // held by the list
  fz_matrix ctm;
};

// The image when the list is exactly a clip by an image mask, an opaque image drawn with the
// same matrix whose own mask that is, and the clip's pop.
std::optional<MaskedImage> MaskedImageIn(fz_context* context, fz_display_list* list);

}  // namespace zelta::importer
