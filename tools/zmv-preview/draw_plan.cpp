/*
 * Turns the sorted display list into a flat list of steps in one pass, with the open clips kept as
 * a stack of item indexes. Before an item is looked at, the clips that end below its depth are
 * closed; the item then draws, begins a clip or is left out. Clips still open after the last item
 * are closed from the newest back.
 */
#include "tools/zmv-preview/draw_plan.h"

#include <cstdint>

namespace zelta::preview {

namespace {

struct OpenClips {
  std::vector<std::size_t> items;  // in the order begun
  // The lowest clip depth among them, so that most steps need no scan.
  std::uint32_t lowestEnd = UINT32_MAX;
};

void RecomputeLowestEnd(const std::vector<DisplayItem>& items, OpenClips& open) {
  open.lowestEnd = UINT32_MAX;
  for (const std::size_t clip : open.items) {
    if (*items[clip].clipDepth < open.lowestEnd) open.lowestEnd = *items[clip].clipDepth;
  }
}

// Closes the clips that end below depth; clips begun after one of them but still
// running are begun again.
void CloseExpiredClips(const std::vector<DisplayItem>& items, std::uint16_t depth, OpenClips& open,
                       std::vector<DrawStep>& steps) {
  // A clip includes its own clip depth: one ending at 5 stays open for depth 5 and expires at
  // depth 6.
  if (open.lowestEnd >= depth) return;
  std::vector<std::size_t>& openClips = open.items;
  std::size_t firstExpired = openClips.size();
  for (std::size_t i = 0; i < openClips.size(); ++i) {
    if (*items[openClips[i]].clipDepth < depth) {
      firstExpired = i;
      break;
    }
  }
  if (firstExpired == openClips.size()) return;
  std::vector<std::size_t> survivors;
  // Only the newest clip can be closed, so everything from the first expired one upwards goes.
  // With A ending at 5 and a later B ending at 8, depth 6 gives end B, end A, begin B.
  for (std::size_t i = openClips.size(); i > firstExpired; --i) {
    steps.push_back({DrawStepKind::EndClip, openClips[i - 1]});
  }
  for (std::size_t i = firstExpired; i < openClips.size(); ++i) {
    if (*items[openClips[i]].clipDepth >= depth) survivors.push_back(openClips[i]);
  }
  openClips.resize(firstExpired);
  for (const std::size_t clip : survivors) {
    steps.push_back({DrawStepKind::BeginClip, clip});
    openClips.push_back(clip);
  }
  RecomputeLowestEnd(items, open);
}

}  // namespace

std::vector<DrawStep> PlanDrawing(const std::vector<DisplayItem>& items) {
  std::vector<DrawStep> steps;
  OpenClips open;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const DisplayItem& item = items[index];
    CloseExpiredClips(items, item.depth, open, steps);
    if (!item.clipDepth.has_value()) {
      steps.push_back({DrawStepKind::Draw, index});
    } else if (*item.clipDepth > item.depth) {
      steps.push_back({DrawStepKind::BeginClip, index});
      open.items.push_back(index);
      if (*item.clipDepth < open.lowestEnd) open.lowestEnd = *item.clipDepth;
    }
  }
  for (std::size_t i = open.items.size(); i > 0; --i) {
    steps.push_back({DrawStepKind::EndClip, open.items[i - 1]});
  }
  return steps;
}

}  // namespace zelta::preview
