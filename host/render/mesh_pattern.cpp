/*
 * Builds one Cairo pattern from a mesh grid by walking its cells row by row and adding a patch for
 * each. The grid is checked first, because a cell also reads the vertices one index further along
 * both axes. Cairo keeps the first error on the pattern and ignores later calls, so a single
 * status check after the walk covers all patches.
 */
#include "host/render/mesh_pattern.h"

#include <optional>

#include "host/document/mesh_geometry.h"
#include "host/render/paint_rgb.h"

namespace zelta::host {
namespace {

void SetCornerColour(cairo_pattern_t* pattern, unsigned corner, const MeshVertex& vertex) {
  const std::optional<Rgb> rgb = SolidRgb(vertex.color);
  if (rgb) {
    cairo_mesh_pattern_set_corner_color_rgb(pattern, corner, (*rgb)[0], (*rgb)[1], (*rgb)[2]);
  } else {
    cairo_mesh_pattern_set_corner_color_rgba(pattern, corner, 0.0, 0.0, 0.0, 0.0);
  }
}

// The edge from one vertex to the next along axis, in the sense given (0: towards higher
// indices, 1: towards lower).
void CurveTo(cairo_pattern_t* pattern, const MeshVertex& from, const MeshVertex& to, int axis, int sense) {
  const platform::HostPoint& c1 = from.tangents[MeshTangentIndex(axis, sense)];
  // The far vertex's tangent has the opposite sense because it points back along the edge. From v2
  // to v3 (axis 0, sense 1) the curve leaves by v2's lower-index tangent and arrives by v3's
  // higher-index one.
  const platform::HostPoint& c2 = to.tangents[MeshTangentIndex(axis, 1 - sense)];
  cairo_mesh_pattern_curve_to(pattern, c1.h, c1.v, c2.h, c2.v, to.point.h, to.point.v);
}

// Corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1), round the cell.
void AddPatch(cairo_pattern_t* pattern, const MeshGrid& mesh, std::int32_t i, std::int32_t j) {
  const MeshVertex& v0 = MeshVertexAt(mesh, i, j);
  const MeshVertex& v1 = MeshVertexAt(mesh, i + 1, j);
  const MeshVertex& v2 = MeshVertexAt(mesh, i + 1, j + 1);
  const MeshVertex& v3 = MeshVertexAt(mesh, i, j + 1);
  cairo_mesh_pattern_begin_patch(pattern);
  cairo_mesh_pattern_move_to(pattern, v0.point.h, v0.point.v);
  CurveTo(pattern, v0, v1, 0, 0);
  CurveTo(pattern, v1, v2, 1, 0);
  CurveTo(pattern, v2, v3, 0, 1);
  CurveTo(pattern, v3, v0, 1, 1);
  // Cairo numbers corners by the order of the sides, so corner k must be the vertex where side k
  // starts.
  SetCornerColour(pattern, 0, v0);
  SetCornerColour(pattern, 1, v1);
  SetCornerColour(pattern, 2, v2);
  SetCornerColour(pattern, 3, v3);
  cairo_mesh_pattern_end_patch(pattern);
}

}  // namespace

CairoPattern MeshPattern(const MeshGrid& mesh) {
  if (!IsWholeMesh(mesh)) return nullptr;
  CairoPattern pattern(cairo_pattern_create_mesh());
  for (std::int32_t j = 0; j < mesh.rows; ++j) {
    for (std::int32_t i = 0; i < mesh.columns; ++i) AddPatch(pattern.get(), mesh, i, j);
  }
  if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return pattern;
}

}  // namespace zelta::host
