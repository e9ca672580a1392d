#pragma once
// Pattern paint as a repeating Cairo pattern: the pattern's tile art drawn once into an image
// of one tile cell (tileWidth x tileHeight in pattern space, its corner at the origin, y up),
// at the resolution the cell has on the device, and repeated over the plane through the
// paint's matrix (pattern space onto the page). Art of the tile reaching beyond its cell is
// cut off at the cell's edges.
#include <functional>

#include "host/document/paint.h"
#include "host/render/cairo_handles.h"

namespace zelta::host {

// A tile image side never exceeds this; a cell larger on the device is drawn coarser.
inline constexpr int kMaxTileSide = 4096;

// Draws the tile art into the context, whose matrix maps pattern space onto the tile image.
using TileDrawing = std::function<void(cairo_t* context, const Art& tile)>;

// pageToDevice: the user space the pattern paints in onto the device, for the resolution.
// Null for paint that draws nothing: no pattern, no tile art, a cell without area or a
// matrix that squeezes the plane.
CairoPattern TilePattern(const PatternPaint& paint, const cairo_matrix_t& pageToDevice,
                         const TileDrawing& drawTile);

}  // namespace zelta::host
