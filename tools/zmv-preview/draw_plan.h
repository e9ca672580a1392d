#pragma once
// The order of drawing and clipping for a display list.
//
// A clipping layer at depth d with clip depth c clips the objects at depths d+1..c. The
// art walk nests its clip groups, so the clips normally open and close like brackets;
// ranges that overlap without nesting are still honoured: when a clip ends beneath
// others, those are closed and opened again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/zmv-preview/display_list.h"

namespace zelta::preview {

enum class DrawStepKind : std::uint8_t {
  Draw,       // draw the item under the clips open now
  BeginClip,  // intersect the clip with the item's shape (kept until its EndClip)
  EndClip,    // drop the most recently begun clip that is still open
};

struct DrawStep {
  DrawStepKind kind = DrawStepKind::Draw;
  std::size_t item = 0;  // index into the display list
};

// items sorted by increasing depth, as BuildDisplayList gives them. Clipping layers whose
// clip depth is not above their own depth clip nothing and are left out; every
// BeginClip has its EndClip, in last-in first-out order.
std::vector<DrawStep> PlanDrawing(const std::vector<DisplayItem>& items);

}  // namespace zelta::preview
