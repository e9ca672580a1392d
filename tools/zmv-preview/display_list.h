#pragma once
// The movie's display list as it stands when its first frame is shown.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/zmv-dump/movie_model.h"

namespace zelta::preview {

struct DisplayItem {
  std::uint16_t depth = 0;
  std::uint16_t characterId = 0;
  zmv::Matrix matrix;  // identity unless the placement gave one
  // Present for a clipping layer: it clips the depths above its own up to this one and
  // is not drawn itself.
  std::optional<std::uint16_t> clipDepth;
};

// The placements before the first frame tag, replayed in file order: a placement with a
// character (and every simple placement) puts it at its depth, replacing what was there;
// one without a character changes the matrix and clip depth of the object at its depth.
// Sorted by increasing depth, the order of drawing. Empty when the movie has no frame tag.
std::vector<DisplayItem> BuildDisplayList(const zmv::Movie& movie);

// The colour of the last background tag before the first frame tag; opaque white when
// there is none.
zmv::Colour BackgroundColour(const zmv::Movie& movie);

}  // namespace zelta::preview
