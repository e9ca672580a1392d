#pragma once
// Which paint shows at a page point in plain art: groups, clip groups (the clipping path
// filled non-zero), filled paths and compound paths, the topmost first. Paths are tested
// through their flattened outline with the non-zero rule, as the host draws fills; a compound
// path even-odd over its visible members, with the fill of the topmost one.
#include "host/document/art.h"
#include "host/document/cubic_extent.h"

namespace zelta::host {

// Non-zero winding number of the (closed) path around p; odd where the even-odd rule fills.
int WindingAt(const PathGeometry& path, PlanePoint p);

// The fill paint showing at p within art, or null when nothing paints there.
const Color* FillAt(const Art& art, PlanePoint p);

}  // namespace zelta::host
