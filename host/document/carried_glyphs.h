#pragma once
// Text art that carries its glyph outlines (text_content.h) is drawn, measured and expanded
// from them, without fonts, so these work in every build. The shape of the expansion is the
// font expansion's (docs/text.md): a group of a path per single-contour glyph and a compound
// path per glyph of several, the last glyph topmost, each painted with its run's paint.
#include <cstddef>
#include <vector>

#include "host/document/document.h"
#include "platform/host_types.h"

namespace zelta::host {

bool CarriesGlyphs(const TextContent& text);
std::size_t CarriedGlyphCount(const TextContent& text);
std::size_t CarriedSegmentCount(const TextContent& text);

struct PageGlyph {
  std::size_t run = 0;      // whose paint it takes
  GlyphContours contours;   // page coordinates, never empty
};

// The carried glyphs with contours, in drawing order, carried onto the page by the text's
// matrix; false when a point lands beyond the page coordinates' limits or is not finite.
bool CarriedPageGlyphs(const TextContent& text, std::vector<PageGlyph>* glyphs);

// Replaces the text art (which carries glyphs) by the group of its outlines; *result is the
// group. On failure nothing has changed: kBadParameterError when the outlines reach beyond
// the page, else the document's limits' codes.
platform::HostError ExpandCarriedText(Document& document, Art& text, Art** result);

// The tight bounds of the carried outlines on the page, a stroked glyph grown by half its
// stroke width; false when they draw nothing.
bool CarriedTextBounds(const Art& text, platform::HostRect* bounds);

}  // namespace zelta::host
