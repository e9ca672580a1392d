#pragma once
// The glyph outlines of text art on the page. The runs are set one after another on one
// baseline from the text-space origin (each advancing by its glyphs' advances), each in the
// face its family and style find, scaled from font units to its size, and carried onto the
// page by the text's matrix. Line breaks are not laid out: every character is shaped on the
// one line.
//
// The outlines stay in font units, shared with the engine's cache; each placed glyph says
// how its points land on the page, so that nothing is copied before its user writes it out.
#include <cstddef>
#include <string>
#include <vector>

#include "host/document/text_content.h"
#include "host/text/glyph_outline.h"
#include "host/text/text_engine.h"
#include "platform/host_types.h"

namespace zelta::host {

// Font units of one glyph at its pen position onto the page.
struct GlyphPlacement {
  platform::HostMatrix matrix;  // text space to page
  double scale;                 // font units to points
  double x;                     // pen position in text space
  double y;

  // Inline: every point of every outline goes through here.
  platform::HostPoint operator()(platform::HostPoint unit) const {
    const double tx = x + unit.h * scale;
    const double ty = y + unit.v * scale;
    return {static_cast<float>(matrix.a * tx + matrix.c * ty + matrix.tx),
            static_cast<float>(matrix.b * tx + matrix.d * ty + matrix.ty)};
  }
  Segment operator()(const Segment& unit) const {
    Segment page;
    page.anchor = (*this)(unit.anchor);
    page.in = (*this)(unit.in);
    page.out = (*this)(unit.out);
    page.corner = unit.corner;
    return page;
  }
};

struct PlacedGlyph {
  std::size_t run = 0;                  // index of the run whose paint it takes
  const GlyphOutline* outline = nullptr;  // font units, never empty; owned by the engine
  GlyphPlacement placement;
};

struct TextOutlines {
  // kCantHappenError when a run with characters finds no font at all; kBadParameterError
  // when an outline lands outside the page coordinates' limits or is not finite. problem
  // says which; glyphs is then empty.
  platform::HostError error = 0;
  std::string problem;
  std::vector<PlacedGlyph> glyphs;  // in run and visual order; glyphs without outline left out
};

// A run in a size that is not positive and finite sets nothing and does not advance. The
// outlines are valid as long as the engine.
TextOutlines OutlineText(TextEngine& engine, const TextContent& text);

// The glyph's contours in page coordinates.
GlyphContours PageContours(const PlacedGlyph& glyph);

}  // namespace zelta::host
