/*
 * Finds vertices and their neighbours on a mesh grid and derives straight-edge tangents from them.
 * MeshNeighbour joins the bounds test to the step, and StraightTangent relies on it before reading
 * the second vertex. SetDefaultTangents runs StraightTangent over the whole grid and is the one
 * function here that writes to it.
 */
#include "host/document/mesh_geometry.h"

#include <cstddef>

namespace zelta::host {

// A grid without vertices has none even at (0, 0), which the range test alone would accept for 0
// columns and 0 rows.
bool HasMeshVertex(const MeshGrid& grid, std::int32_t i, std::int32_t j) {
  return !grid.vertices.empty() && i >= 0 && j >= 0 && i <= grid.columns && j <= grid.rows;
}

// Unchecked. With 3 columns a row holds 4 vertices, so (2, 1) is at 1 * 4 + 2 = 6.
const MeshVertex& MeshVertexAt(const MeshGrid& grid, std::int32_t i, std::int32_t j) {
  const std::size_t width = static_cast<std::size_t>(grid.columns) + 1;
  return grid.vertices[static_cast<std::size_t>(j) * width + static_cast<std::size_t>(i)];
}

GridPosition StepInDirection(std::int32_t i, std::int32_t j, int direction) {
  // The grid is at most kMaxMeshPatches along an axis, so a step never overflows.
  const std::int32_t delta = direction % 2 == 0 ? 1 : -1;
  // Direction 3 gives axis 1 and delta -1, hence (i, j - 1).
  return direction / 2 == 0 ? GridPosition{i + delta, j} : GridPosition{i, j + delta};
}

bool MeshNeighbour(const MeshGrid& grid, std::int32_t i, std::int32_t j, int direction) {
  if (direction < 0 || direction >= kMeshTangentDirections || !HasMeshVertex(grid, i, j))
    return false;
  const GridPosition next = StepInDirection(i, j, direction);
  return HasMeshVertex(grid, next.i, next.j);
}

platform::HostPoint StraightTangent(const MeshGrid& grid, std::int32_t i, std::int32_t j,
                                    int direction) {
  // Read before any check, so (i, j) itself must exist.
  const platform::HostPoint from = MeshVertexAt(grid, i, j).point;
  if (!MeshNeighbour(grid, i, j, direction)) return from;
  const GridPosition next = StepInDirection(i, j, direction);
  const platform::HostPoint to = MeshVertexAt(grid, next.i, next.j).point;
  const double h = from.h + (static_cast<double>(to.h) - from.h) / 3.0;
  const double v = from.v + (static_cast<double>(to.v) - from.v) / 3.0;
  return {static_cast<float>(h), static_cast<float>(v)};
}

void SetDefaultTangents(MeshGrid& grid) {
  if (grid.vertices.empty()) return;
  for (std::int32_t j = 0; j <= grid.rows; ++j)
    for (std::int32_t i = 0; i <= grid.columns; ++i) {
      MeshVertex& vertex = grid.vertices[static_cast<std::size_t>(j) *
                                             (static_cast<std::size_t>(grid.columns) + 1) +
                                         static_cast<std::size_t>(i)];
      for (int direction = 0; direction < kMeshTangentDirections; ++direction)
        vertex.tangents[static_cast<std::size_t>(direction)] = StraightTangent(grid, i, j, direction);
    }
}

}  // namespace zelta::host
