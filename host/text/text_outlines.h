#pragma once
// The glyph outlines of text art in page coordinates. The runs are set one after another on
// one baseline from the text-space origin (each advancing by its glyphs' advances), each in
// the face its family and style find, scaled from font units to its size, and carried onto
// the page by the text's matrix. Line breaks are not laid out: every character is shaped on
// the one line.
#include <cstddef>
#include <string>
#include <vector>

#include "host/document/text_content.h"
#include "host/text/glyph_outline.h"
#include "host/text/text_engine.h"
#include "platform/host_types.h"

namespace zelta::host {

struct GlyphOutline {
  std::size_t run = 0;      // index of the run whose paint it takes
  GlyphContours contours;   // page coordinates; never empty
};

struct TextOutlines {
  // kCantHappenError when a run with characters finds no font at all; kBadParameterError
  // when an outline lands outside the page coordinates' limits or is not finite. problem
  // says which; glyphs is then empty.
  platform::HostError error = 0;
  std::string problem;
  std::vector<GlyphOutline> glyphs;  // in run and visual order; glyphs without outline left out
};

// A run in a size that is not positive and finite sets nothing and does not advance.
TextOutlines OutlineText(TextEngine& engine, const TextContent& text);

}  // namespace zelta::host
