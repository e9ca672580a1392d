#pragma once
// Expansion of a path's paint that a movie shape cannot carry: pattern paint and gradients of
// many stops, for the fill and, when strokes are expanded too, for the stroke.
//
// Each paint of the path becomes one part, the stroke's above the fill's:
// - paint that is expanded: a clip group whose clipping path is the paint's area (for the
//   fill a copy of the path, for the stroke its outline, stroke_outline.h) above the tiles
//   (expand_pattern.h) or gradient bands (expand_gradient_stops.h) over that area;
// - paint that is not: a copy of the path painted with it alone (the fill or the stroke).
// One part is the result itself; two are held in a group. A stroke that paints nothing (no
// width, fewer than two distinct points) gives no part.
#include "host/document/document.h"

namespace zelta::host {

struct PaintExpansion {
  bool patterns = false;   // pattern paint into its tiles
  bool manyStops = false;  // gradients of more than eight stops into bands
  bool strokes = false;    // the stroke's paint too, through the stroke's outline
};

// Builds the result directly above path and leaves path as it is. *result is null (and
// nothing changes) when none of the path's paint is to be expanded; a clipping path's paint
// is never drawn, so it has none. On failure nothing of the result is left.
platform::HostError ExpandPathPaint(Document& document, Art& path, const PaintExpansion& expansion,
                                    Art** result);

}  // namespace zelta::host
