#pragma once
// The part of the page the export's movie shows, worked out on the host's side of the
// document, so that a document image and the movie's preview cover the same rectangle:
//   artboard  the artboard, from the page origin up
//   content   the content bounds: every leaf art object of the visible layers (hidden art
//             too, guides not), its bounds clamped to 0 and up, the extent cut to whole points
//   border    the content with a border of 20 points on every side
// The content's left and top are cut to whole points as the movie's origin is.
#include <optional>

#include "host/document/document.h"
#include "host/render/render_area.h"

namespace zelta::render {

enum class MovieArea { kArtboard, kContent, kBorder };

// None when the area is empty (content mode with nothing to frame).
std::optional<host::RenderArea> MovieFrameArea(const host::Document& document, MovieArea mode);

}  // namespace zelta::render
