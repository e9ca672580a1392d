#pragma once
// Text art drawn through the host's glyph outlines (host/text) exactly as its expansion is:
// each glyph by itself with its run's style, by the renderer's own painting; a glyph of one
// contour non-zero (a path), one of several even-odd (a compound path).
#include <cstdint>
#include <functional>

#include <cairo.h>

#include "host/document/art.h"

namespace zelta::host {

// paintCurrentPath fills (by the rule) and strokes the current path with the style and clears it. A glyph
// reaching beyond Cairo's coordinates is left out and counted in *leftOut; text whose
// outlines cannot be made (no font at all) draws nothing.
void DrawTextArt(cairo_t* context, const Art& text,
                 const std::function<void(const PathStyle&, cairo_fill_rule_t)>& paintCurrentPath,
                 std::int32_t* leftOut);

}  // namespace zelta::host
