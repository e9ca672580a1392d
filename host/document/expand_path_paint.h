#pragma once
// Expansion of a path's paint that a movie shape cannot carry: pattern paint and gradients of
// many stops, for the fill and, when strokes are expanded too, for the stroke. A compound
// path is painted as one shape: its visible members fill together even-odd and are stroked
// together, all with the style of its topmost visible member.
//
// Each paint of the path becomes one part, the stroke's above the fill's:
// - paint that is expanded: a clip group whose clipping path is the paint's area above the
//   tiles (expand_pattern.h) or gradient bands (expand_gradient_stops.h) over that area. The
//   fill's area is a copy of the path, or the compound path's members joined into one path
//   (compound_outline.h); the stroke's is its outline (stroke_outline.h), for a compound path
//   one clip group for each member's outline, held in a group when there are several;
// - paint that is not: a copy of the path (or compound path) painted with it alone.
// One part is the result itself; two are held in a group. A stroke that paints nothing (no
// width, fewer than two distinct points) gives no part.
#include "host/document/document.h"

namespace zelta::host {

struct PaintExpansion {
  bool patterns = false;   // pattern paint into its tiles
  bool manyStops = false;  // gradients of more than eight stops into bands
  bool strokes = false;    // the stroke's paint too, through the stroke's outline
};

// Builds the result directly above art (a path or a compound path) and leaves art as it is.
// *result is null (and nothing changes) when none of the paint is to be expanded; a clipping
// path's paint is never drawn, so it has none, and a compound path without visible members
// that draw has no paint. kBadParameterError when the compound path's members together hold
// more segments than one clipping path can. On failure nothing of the result is left.
platform::HostError ExpandPathPaint(Document& document, Art& art, const PaintExpansion& expansion,
                                    Art** result);

}  // namespace zelta::host
