#pragma once
// Art the host's document cannot hold as it is (a blend mode other than normal, a soft mask, a
// transparency group or a paint of opacity below 100 %, a clip the host cannot hold) drawn by
// MuPDF into pixels: the pixels it covers on the page, at kFlattenedPixelsPerPoint (144 dpi,
// twice the page's 72), RGB with alpha, so that the art below it shows through where the
// drawing leaves it uncovered. The
// drawing blends against a transparent backdrop: a blend mode's effect on the art below is not
// reproduced, only the group's own pixels.
#include <memory>
#include <string>

#include <mupdf/fitz.h>

#include "importer/page_art.h"

namespace zelta::importer {

inline constexpr float kFlattenedPixelsPerPoint = 2.0f;

// Generic art whose private drawing is one raster of what the list draws within area (device
// space: the page, or a pattern's cell), placed by deviceToArt (device space into the page's
// or the cell's coordinates), or null when it draws nothing there. A region of more pixels
// than an image may have is drawn at a lower resolution. why is set when MuPDF cannot draw it.
std::unique_ptr<ArtNode> FlattenedArt(fz_context* context, fz_display_list* list, fz_rect area,
                                      fz_matrix deviceToArt, std::string* why);

}  // namespace zelta::importer
