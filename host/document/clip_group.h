#pragma once
// A clip group: a clipped group whose first child is a visible path with the clip flag. That
// path clips everything else in the group and is not painted itself.
#include "host/document/art.h"

namespace zelta::host {

// The clipping path of a clip group; nullptr when the art is no clip group.
inline const Art* ClippingPathOf(const Art& group) {
  const Art* first = group.firstChild;
  if (group.type != platform::kArtTypeGroup || !group.clipped || first == nullptr ||
      first->type != platform::kArtTypePath) {
    return nullptr;
  }
  if (!first->style.clip || (first->attributes & platform::kArtHidden) != 0) return nullptr;
  return first;
}

}  // namespace zelta::host
