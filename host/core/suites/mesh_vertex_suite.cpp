// AI Mesh Vertex Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Fills the mesh vertex table with functions that do no work on a mesh: each ignores its arguments
// and answers through Unserved or UnservedValue, given the suite and operation names. A plug-in
// that acquires the suite thus finds a function behind each entry. Output pointers are not
// written.
constexpr const char* kSuite = platform::kMeshVertexSuiteName;

// The return type is a HostBool and has no room for an error code, so this goes through
// UnservedValue instead of Unserved. AtEnd does the same.
platform::HostBool ZELTA_CALL IsNull(platform::MeshVertexIterator) noexcept {
  return UnservedValue(kSuite, "IsNull");
}

HostError ZELTA_CALL GetPoint(platform::MeshVertexIterator, platform::HostPoint*) noexcept {
  return Unserved(kSuite, "GetPoint");
}

HostError ZELTA_CALL FindTangentIndex(platform::MeshVertexIterator, std::int32_t, std::int32_t,
                                      std::int32_t*) noexcept {
  return Unserved(kSuite, "FindTangentIndex");
}

HostError ZELTA_CALL GetTangentControl(platform::MeshVertexIterator, std::int32_t,
                                       platform::HostPoint*) noexcept {
  return Unserved(kSuite, "GetTangentControl");
}

HostError ZELTA_CALL Step(platform::MeshVertexIterator, std::int32_t, std::int32_t) noexcept {
  return Unserved(kSuite, "Step");
}

platform::HostBool ZELTA_CALL AtEnd(platform::MeshVertexIterator) noexcept {
  return UnservedValue(kSuite, "AtEnd");
}

HostError ZELTA_CALL Release(platform::MeshVertexIterator) noexcept {
  return Unserved(kSuite, "Release");
}

// The order here decides which function a plug-in reaches. IsNull and AtEnd have the same
// signature, so the compiler would not notice if they changed places.
constexpr platform::MeshVertexSuite kTable{IsNull, GetPoint, FindTangentIndex, GetTangentControl,
                                           Step,   AtEnd,    Release};

}  // namespace

const platform::MeshVertexSuite& MeshVertexSuiteTable() { return kTable; }

}  // namespace zelta::host
