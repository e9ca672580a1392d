// AI Mesh Suite over the open document: the grid size of a gradient mesh and iterators at its
// vertices. The size is counted in patches, i first, as the outline trace expects: vertex
// (i, j) exists for 0 <= i <= I and 0 <= j <= J.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kMeshSuiteName;

Art* FindMesh(const Document& document, platform::ArtHandle mesh) {
  Art* found = document.FindArt(mesh);
  return found != nullptr && found->type == platform::kArtTypeMesh ? found : nullptr;
}

HostError ZELTA_CALL GetSize(platform::ArtHandle mesh, std::int32_t* i, std::int32_t* j) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetSize")) return e;
  if (i == nullptr || j == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetSize", [&](Document& document) {
    const Art* found = FindMesh(document, mesh);
    if (found == nullptr) return platform::kBadParameterError;
    *i = found->mesh.columns;
    *j = found->mesh.rows;
    return platform::kNoError;
  });
}

// Any grid position of the mesh (0..I, 0..J); a mesh without vertices has position (0, 0),
// where no vertex is.
HostError ZELTA_CALL GetNode(platform::ArtHandle mesh, std::int32_t i, std::int32_t j,
                             platform::MeshVertexIterator* iterator) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetNode")) return e;
  if (iterator == nullptr) return platform::kBadParameterError;
  *iterator = nullptr;
  return WithDocument(kSuite, "GetNode", [&](Document& document) {
    Art* found = FindMesh(document, mesh);
    if (found == nullptr) return platform::kBadParameterError;
    if (i < 0 || j < 0 || i > found->mesh.columns || j > found->mesh.rows)
      return platform::kBadParameterError;
    *iterator = document.NewMeshIterator(*found, i, j);
    return platform::kNoError;
  });
}

constexpr platform::MeshSuite kTable{GetSize, GetNode};

}  // namespace

const platform::MeshSuite& MeshSuiteTable() { return kTable; }

}  // namespace zelta::host
