#pragma once
// Positions on a mesh's vertex grid: neighbours along each tangent direction and the
// tangents a vertex has when none are given (straight edges).
#include <cstdint>
#include <optional>

#include "host/document/mesh_grid.h"
#include "platform/host_types.h"

namespace zelta::host {

struct GridPosition {
  std::int32_t i;
  std::int32_t j;
};

// Whether the grid has vertex (i, j).
bool HasMeshVertex(const MeshGrid& grid, std::int32_t i, std::int32_t j);
// Vertex (i, j); the grid must have it.
const MeshVertex& MeshVertexAt(const MeshGrid& grid, std::int32_t i, std::int32_t j);

// The position one step from (i, j) along a tangent direction (MeshTangentIndex), whether or
// not the grid has a vertex there.
GridPosition StepInDirection(std::int32_t i, std::int32_t j, int direction);

// Whether vertex (i, j) has a neighbour along the direction, so that it has a tangent there.
bool MeshNeighbour(const MeshGrid& grid, std::int32_t i, std::int32_t j, int direction);

// The tangent of a straight edge: a third of the way from the vertex to its neighbour.
platform::HostPoint StraightTangent(const MeshGrid& grid, std::int32_t i, std::int32_t j,
                                    int direction);

// Gives every tangent that has a neighbour its straight value; the others stay at the vertex.
void SetDefaultTangents(MeshGrid& grid);

}  // namespace zelta::host
