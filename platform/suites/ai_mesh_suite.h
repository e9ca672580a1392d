#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kMeshSuiteName = "AI Mesh Suite";
inline constexpr std::int32_t kMeshSuiteVersion = 1;
inline constexpr const char* kMeshVertexSuiteName = "AI Mesh Vertex Suite";
inline constexpr std::int32_t kMeshVertexSuiteVersion = 1;

// Grid axes and senses of the vertex operations.
inline constexpr std::int32_t kMeshAxisI = 0;
inline constexpr std::int32_t kMeshAxisJ = 1;
inline constexpr std::int32_t kMeshSenseIncreasing = 0;
inline constexpr std::int32_t kMeshSenseDecreasing = 1;

struct MeshSuite {
  HostError(ZELTA_CALL* GetSize)(ArtHandle mesh, std::int32_t* i, std::int32_t* j);
  // An iterator positioned at grid vertex (i, j); released with the vertex suite.
  HostError(ZELTA_CALL* GetNode)(ArtHandle mesh, std::int32_t i, std::int32_t j,
                                 MeshVertexIterator* iterator);
};

struct MeshVertexSuite {
  HostBool(ZELTA_CALL* IsNull)(MeshVertexIterator iterator);  // value: no vertex here
  HostError(ZELTA_CALL* GetPoint)(MeshVertexIterator iterator, HostPoint* point);
  // Index of the tangent pointing along (axis, sense), or -1 when there is none.
  HostError(ZELTA_CALL* FindTangentIndex)(MeshVertexIterator iterator, std::int32_t axis,
                                          std::int32_t sense, std::int32_t* index);
  HostError(ZELTA_CALL* GetTangentControl)(MeshVertexIterator iterator, std::int32_t index,
                                           HostPoint* control);
  // Moves along the edge of the grid in (axis, sense).
  HostError(ZELTA_CALL* Step)(MeshVertexIterator iterator, std::int32_t axis, std::int32_t sense);
  HostBool(ZELTA_CALL* AtEnd)(MeshVertexIterator iterator);  // value: stepped past the edge
  HostError(ZELTA_CALL* Release)(MeshVertexIterator iterator);
};

}  // namespace platform
