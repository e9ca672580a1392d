#pragma once
// Draws the host's documents with Cairo: the whole document (its visible layers, the
// topmost drawn last), one layer or an art set, into a 32-bit ARGB image of an area of the
// page at a scale. The rules are in docs/document-render.md.
#include <cstdint>
#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/render/cairo_handles.h"
#include "host/render/render_area.h"

namespace zelta::host {

enum class Backdrop { kTransparent, kWhite };

struct RenderedImage {
  CairoSurface image;  // null when the image was refused; error says why
  std::string error;
  // Art left out because it reaches too far beyond the image for Cairo's coordinates.
  std::int32_t artLeftOut = 0;
};

RenderedImage RenderDocument(const Document& document, const RenderArea& area, double scale,
                             Backdrop backdrop);
RenderedImage RenderLayer(const Layer& layer, const RenderArea& area, double scale,
                          Backdrop backdrop);

// An art set: each member with what lies inside it, whatever its layer; the first member on
// top. Hidden members draw nothing.
RenderedImage RenderArtSet(const std::vector<const Art*>& members, const RenderArea& area,
                           double scale, Backdrop backdrop);

// Rows of an image of the given size onto which the area is stretched exactly (its top-left
// corner at pixel (0, 0), its bottom-right one at (width, height)): the image of rows.count
// rows from row rows.first down. Drawn band by band, the rows join into one image.
struct ImageRows {
  std::int32_t first = 0;
  std::int32_t count = 0;
};
RenderedImage RenderArtSetRows(const std::vector<const Art*>& members, const RenderArea& area,
                               const ImageSize& size, const ImageRows& rows, Backdrop backdrop);

}  // namespace zelta::host
