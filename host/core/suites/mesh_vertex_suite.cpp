// AI Mesh Vertex Suite over the open document: the vertex an iterator stands on, its
// tangents, and steps along the grid. Iterators are looked up before use: a released or
// unknown one, or one whose mesh was disposed, answers kBadParameterError; the value
// operations answer "no vertex" and "at the end" for it, so that no loop runs on.
// Positions are reported relative to the ruler origin.
#include <string>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/mesh_geometry.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Fills the mesh vertex table with functions that do no work on a mesh: each ignores its arguments
// and answers through Unserved or UnservedValue, given the suite and operation names. A plug-in
// that acquires the suite thus finds a function behind each entry. Output pointers are not
// written.
constexpr const char* kSuite = platform::kMeshVertexSuiteName;

// The iterator and its mesh, both live, or nothing.
struct Walk {
  MeshIterator* iterator = nullptr;
  const MeshGrid* grid = nullptr;
};

Walk FindWalk(const Document& document, platform::MeshVertexIterator handle) {
  MeshIterator* iterator = document.FindMeshIterator(handle);
  if (iterator == nullptr) return {};
  const Art* mesh = document.FindArt(iterator->mesh);
  if (mesh == nullptr) return {};
  return {iterator, &mesh->mesh};
}

bool OnVertex(const Walk& walk) {
  return !walk.iterator->atEnd && HasMeshVertex(*walk.grid, walk.iterator->i, walk.iterator->j);
}

bool IsDirection(std::int32_t axis, std::int32_t sense) {
  return (axis == platform::kMeshAxisI || axis == platform::kMeshAxisJ) &&
         (sense == platform::kMeshSenseIncreasing || sense == platform::kMeshSenseDecreasing);
}

// A value operation: the answer for a live iterator, fallback for any other.
template <typename Answer>
platform::HostBool ValueOf(const char* operation, platform::MeshVertexIterator handle,
                           platform::HostBool fallback, Answer answer) noexcept {
  CountHostCall(kSuite, operation);
  const Document* document = HostSession::Instance().CurrentDocument();
  if (document == nullptr) {
    GuardedCall([&] {
      HostSession::Instance().Log(std::string(kSuite) + ": " + operation +
                                  " was called while no document is open");
      return platform::kNoError;
    });
    return fallback;
  }
  const Walk walk = FindWalk(*document, handle);
  return walk.iterator == nullptr ? fallback : answer(walk);
}

platform::HostBool ZELTA_CALL IsNull(platform::MeshVertexIterator iterator) noexcept {
  return ValueOf("IsNull", iterator, 1, [](const Walk& walk) -> platform::HostBool {
    return OnVertex(walk) ? 0 : 1;
  });
}

platform::HostBool ZELTA_CALL AtEnd(platform::MeshVertexIterator iterator) noexcept {
  return ValueOf("AtEnd", iterator, 1, [](const Walk& walk) -> platform::HostBool {
    return walk.iterator->atEnd ? 1 : 0;
  });
}

// An operation on the vertex the iterator stands on.
template <typename Body>
HostError OnVertexCall(const char* operation, platform::MeshVertexIterator iterator,
                       Body body) noexcept {
  if (HostError e = EnterHostCall(kSuite, operation)) return e;
  return WithDocument(kSuite, operation, [&](Document& document) {
    const Walk walk = FindWalk(document, iterator);
    if (walk.iterator == nullptr || !OnVertex(walk)) return platform::kBadParameterError;
    return body(document, walk, MeshVertexAt(*walk.grid, walk.iterator->i, walk.iterator->j));
  });
}

HostError ZELTA_CALL GetPoint(platform::MeshVertexIterator iterator, platform::HostPoint* point) noexcept {
  if (point == nullptr) return platform::kBadParameterError;
  return OnVertexCall("GetPoint", iterator, [&](Document& document, const Walk&, const MeshVertex& vertex) {
    *point = document.ToReported(vertex.point);
    return platform::kNoError;
  });
}

// The index of a direction is MeshTangentIndex(axis, sense); -1 where the grid ends.
HostError ZELTA_CALL FindTangentIndex(platform::MeshVertexIterator iterator, std::int32_t axis,
                                      std::int32_t sense, std::int32_t* index) noexcept {
  if (index == nullptr) return platform::kBadParameterError;
  return OnVertexCall("FindTangentIndex", iterator, [&](Document&, const Walk& walk, const MeshVertex&) {
    if (!IsDirection(axis, sense)) return platform::kBadParameterError;
    const int direction = MeshTangentIndex(axis, sense);
    *index = MeshNeighbour(*walk.grid, walk.iterator->i, walk.iterator->j, direction) ? direction : -1;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetTangentControl(platform::MeshVertexIterator iterator, std::int32_t index,
                                       platform::HostPoint* control) noexcept {
  if (control == nullptr) return platform::kBadParameterError;
  return OnVertexCall("GetTangentControl", iterator,
                      [&](Document& document, const Walk& walk, const MeshVertex& vertex) {
    if (!MeshNeighbour(*walk.grid, walk.iterator->i, walk.iterator->j, index))
      return platform::kBadParameterError;
    *control = document.ToReported(vertex.tangents[static_cast<std::size_t>(index)]);
    return platform::kNoError;
  });
}

// A step off the grid leaves the iterator at the end; further steps keep it there.
HostError ZELTA_CALL Step(platform::MeshVertexIterator iterator, std::int32_t axis,
                          std::int32_t sense) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Step")) return e;
  return WithDocument(kSuite, "Step", [&](Document& document) {
    const Walk walk = FindWalk(document, iterator);
    if (walk.iterator == nullptr || !IsDirection(axis, sense)) return platform::kBadParameterError;
    MeshIterator& at = *walk.iterator;
    if (at.atEnd) return platform::kNoError;
    const GridPosition next = StepInDirection(at.i, at.j, MeshTangentIndex(axis, sense));
    if (HasMeshVertex(*walk.grid, next.i, next.j)) {
      at.i = next.i;
      at.j = next.j;
    } else {
      at.atEnd = true;
    }
    return platform::kNoError;
  });
}

HostError ZELTA_CALL Release(platform::MeshVertexIterator iterator) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Release")) return e;
  return WithDocument(kSuite, "Release", [&](Document& document) {
    MeshIterator* found = document.FindMeshIterator(iterator);
    if (found == nullptr) return platform::kBadParameterError;
    document.ReleaseMeshIterator(*found);
    return platform::kNoError;
  });
}

// The order here decides which function a plug-in reaches. IsNull and AtEnd have the same
// signature, so the compiler would not notice if they changed places.
constexpr platform::MeshVertexSuite kTable{IsNull, GetPoint, FindTangentIndex, GetTangentControl,
                                           Step,   AtEnd,    Release};

}  // namespace

const platform::MeshVertexSuite& MeshVertexSuiteTable() { return kTable; }

}  // namespace zelta::host
