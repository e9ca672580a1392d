#pragma once
// Draws the host's documents with Cairo: the whole document (its visible layers, the
// topmost drawn last) or one layer, into a 32-bit ARGB image of an area of the page at a
// scale. The rules are in docs/document-render.md.
#include <cstdint>
#include <string>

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

}  // namespace zelta::host
