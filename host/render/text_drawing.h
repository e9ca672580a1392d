#pragma once
// Text art drawn through the host's glyph outlines (host/text): each glyph's contours as one
// path, painted with its run's style by the renderer's own painting, even-odd, as the
// expanded text's compound paths are.
#include <cstdint>
#include <functional>

#include <cairo.h>

#include "host/document/art.h"

namespace zelta::host {

// paintCurrentPath fills and strokes the current path with the style and clears it. A glyph
// reaching beyond Cairo's coordinates is left out and counted in *leftOut; text whose
// outlines cannot be made (no font at all) draws nothing.
void DrawTextArt(cairo_t* context, const Art& text,
                 const std::function<void(const PathStyle&)>& paintCurrentPath, std::int32_t* leftOut);

}  // namespace zelta::host
