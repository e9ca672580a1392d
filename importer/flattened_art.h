#pragma once
// Art the host's document cannot hold as it is (a blend mode other than normal, a soft mask, a
// transparency group or a paint of opacity below 100 %, a clip the host cannot hold) drawn by
// MuPDF into pixels, over the box of the pixels its own drawing covers. As PDF's transparency
// flatteners do, those pixels are the page as drawn up to and including the art, over white
// (page_backdrop.h): opaque RGB that holds what lies below, so that a reader drawing them
// opaque (the movie) shows the page as it is, blend modes included. They then cover the art
// below with their copy of it, which does not follow later changes to that art. Where no
// backdrop is drawn (inside a pattern's tile, or beyond the backdrop's budget) they are the
// art's own drawing, RGB with alpha, over a transparent backdrop: a blend mode's effect on the
// art below is then not reproduced.
//
// The pixels lie on the input's own pixel grid, kFlattenedPixelsPerGridPixel to each of its
// pixels (a point for PDF: 144 dpi; 1/96 inch for SVG: 192 dpi), the box widened to whole
// grid pixels: an edge of the art below that lies on that grid, as most of an SVG's do, stays
// a sharp edge between pixels, and a reader drawing the document at the input's own size
// averages whole pixels rather than smearing halves.
#include <functional>
#include <memory>
#include <string>

#include <mupdf/fitz.h>

#include "importer/page_art.h"

namespace zelta::importer {

inline constexpr int kFlattenedPixelsPerGridPixel = 2;

// What lies below the art, the art included, drawn into RGB pixels (no alpha) of a box of
// device pixels at scale pixels a point; null where it is not drawn.
using BackdropDrawing = std::function<fz_pixmap*(fz_irect box, float scale)>;

// The resolution flattened art gets on an input grid of pixels that many points a side, in
// dots per inch (before a large region lowers it).
inline int FlattenedDpi(float pointsPerGridPixel) {
  return static_cast<int>(72.0f * kFlattenedPixelsPerGridPixel / pointsPerGridPixel + 0.5f);
}

// Generic art whose private drawing is one raster of what the list draws within area (device
// space: the page, or a pattern's cell), placed by deviceToArt (device space into the page's
// or the cell's coordinates), or null when it draws nothing there: the backdrop's pixels where
// it gives them (backdrop may be null), else the list's own. A region of more pixels than an
// image may have is drawn at a lower resolution. why is set when MuPDF cannot draw it.
std::unique_ptr<ArtNode> FlattenedArt(fz_context* context, fz_display_list* list, fz_rect area,
                                      fz_matrix deviceToArt, float pointsPerGridPixel,
                                      const BackdropDrawing* backdrop, std::string* why);

}  // namespace zelta::importer
