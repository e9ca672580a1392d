// AI Mesh Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kMeshSuiteName;

HostError ZELTA_CALL GetSize(platform::ArtHandle, std::int32_t*, std::int32_t*) noexcept {
  return Unserved(kSuite, "GetSize");
}

HostError ZELTA_CALL GetNode(platform::ArtHandle, std::int32_t, std::int32_t,
                             platform::MeshVertexIterator*) noexcept {
  return Unserved(kSuite, "GetNode");
}

constexpr platform::MeshSuite kTable{GetSize, GetNode};

}  // namespace

const platform::MeshSuite& MeshSuiteTable() { return kTable; }

}  // namespace zelta::host
