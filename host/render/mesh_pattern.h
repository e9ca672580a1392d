#pragma once
// A gradient mesh as a Cairo mesh pattern: one patch per grid cell, its four edges the cubic
// curves between the cell's corner vertices (each edge's control points are the tangents of
// its two end vertices pointing at each other), its corner colours the vertices' colours.
// A vertex colour without a single RGB (a custom colour without definition) is transparent.
#include "host/document/mesh_grid.h"
#include "host/render/cairo_handles.h"

namespace zelta::host {

// Null for a mesh without a whole grid of patches. Pattern space is page space.
CairoPattern MeshPattern(const MeshGrid& mesh);

}  // namespace zelta::host
