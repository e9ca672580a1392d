#pragma once
// A gradient mesh: a grid of patches whose corners are vertices with a colour each. The grid
// is `columns` patches along i and `rows` patches along j, so vertex (i, j) exists for
// 0 <= i <= columns and 0 <= j <= rows. Each edge between neighbouring vertices is a cubic
// curve: its control points are the tangents of the two vertices pointing at each other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/document/paint.h"
#include "platform/host_types.h"

namespace zelta::host {

// Tangent directions, indexed axis * 2 + sense (axis 0 = i, 1 = j; sense 0 = towards higher
// indices, 1 = towards lower ones), as the mesh vertex operations name them.
inline constexpr int kMeshTangentDirections = 4;
inline constexpr int MeshTangentIndex(int axis, int sense) { return axis * 2 + sense; }

struct MeshVertex {
  platform::HostPoint point{0.0f, 0.0f};  // page coordinates
  Color color = DefaultColor();            // grey, process, custom or RGB
  // Control points, page coordinates; a direction that leaves the grid has none and is unused.
  std::array<platform::HostPoint, kMeshTangentDirections> tangents{};
};

struct MeshGrid {
  std::int32_t columns = 0;  // patches along i
  std::int32_t rows = 0;     // patches along j
  // (columns + 1) * (rows + 1) vertices, row by row: vertex (i, j) at j * (columns + 1) + i.
  std::vector<MeshVertex> vertices;
};

// A grid of at least one patch with a vertex for every corner.
inline bool IsWholeMesh(const MeshGrid& mesh) {
  return mesh.columns >= 1 && mesh.rows >= 1 &&
         mesh.vertices.size() == static_cast<std::size_t>(mesh.columns + 1) *
                                     static_cast<std::size_t>(mesh.rows + 1);
}

}  // namespace zelta::host
