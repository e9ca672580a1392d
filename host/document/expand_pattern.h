#pragma once
// Expansion of pattern paint: the pattern's tile art repeated over an area of the page, one
// copy of the tile group for every cell of the tile grid whose copy reaches into the area
// (tile art is cut at its cell's edges, by a clip group of the cell round each copy of art
// that reaches beyond it),
// carried onto the page by the paint's matrix. The copies follow the rows upwards and each
// row from left to right in pattern space, the first copy on top.
#include "host/document/cubic_extent.h"
#include "host/document/document.h"

namespace zelta::host {

// Appends the tile copies at the bottom of container. A null pattern or a pattern without
// tile art paints nothing and appends nothing. kBadParameterError for a tile size that is not
// a positive finite number or a matrix that squeezes the plane; kOutOfMemoryError when the
// copies would not fit in the document (checked before the first copy); the document's codes
// otherwise (what was appended stays, for the caller to dispose).
platform::HostError AppendPatternTiles(Document& document, Art& container,
                                       const PatternPaint& paint, const Extent& area);

}  // namespace zelta::host
