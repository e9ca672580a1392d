#pragma once
// A position on the vertex grid of a gradient mesh, as the mesh vertex operations walk it.
// It names its mesh by handle, looked up on every use, so a disposed mesh is answered.
#include <cstdint>

#include "host/document/handle_objects.h"
#include "platform/host_types.h"

namespace zelta::host {

struct Art;

struct MeshIterator : platform::MeshVertexIteratorObject {
  Art* mesh = nullptr;
  std::int32_t i = 0;
  std::int32_t j = 0;
  // Stepped past the edge of the grid; the position is then outside it.
  bool atEnd = false;
};

}  // namespace zelta::host
