/*
 * Replays the placements of frame 0 into a map keyed by depth, so that a depth holds one object at
 * a time and the map's own ordering yields the drawing order. The background is found separately,
 * by comparing the offsets of background tags with that of the first frame tag. Both functions
 * only read the movie and keep nothing between calls.
 */
#include "tools/zmv-preview/display_list.h"

#include <limits>
#include <map>

namespace zelta::preview {

namespace {

constexpr std::uint16_t kFrameTagCode = 1;
constexpr std::uint16_t kSimplePlacementCode = 4;

std::uint64_t FirstFrameOffset(const zmv::Movie& movie) {
  for (const zmv::Tag& tag : movie.tags) {
    if (tag.code == kFrameTagCode) return tag.offset;
  }
  // With no frame tag the limit is the largest offset, so background tags still count.
  return std::numeric_limits<std::uint64_t>::max();
}

}  // namespace

std::vector<DisplayItem> BuildDisplayList(const zmv::Movie& movie) {
  std::map<std::uint16_t, DisplayItem> byDepth;
  for (const zmv::Placement& placement : movie.placements) {
    if (placement.frame != 0) continue;
    if (placement.characterId.has_value() || placement.code == kSimplePlacementCode) {
      DisplayItem item;
      item.depth = placement.depth;
      item.characterId = placement.characterId.value_or(0);
      if (placement.matrix.has_value()) item.matrix = *placement.matrix;
      item.clipDepth = placement.clipDepth;
      // The whole item is replaced, so no matrix or clip depth of the former object at this depth
      // lingers.
      byDepth[placement.depth] = item;
      continue;
    }
    const auto existing = byDepth.find(placement.depth);
    // A change to a depth that holds nothing has no object to act on and is dropped.
    if (existing == byDepth.end()) continue;
    if (placement.matrix.has_value()) existing->second.matrix = *placement.matrix;
    if (placement.clipDepth.has_value()) existing->second.clipDepth = placement.clipDepth;
  }
  std::vector<DisplayItem> items;
  if (movie.frames == 0) return items;
  items.reserve(byDepth.size());
  for (const auto& [depth, item] : byDepth) items.push_back(item);
  return items;
}

zmv::Colour BackgroundColour(const zmv::Movie& movie) {
  const std::uint64_t firstFrame = FirstFrameOffset(movie);
  zmv::Colour colour{255, 255, 255, 255};
  for (const zmv::Background& background : movie.backgrounds) {
    if (background.offset < firstFrame) colour = background.colour;
  }
  return colour;
}

}  // namespace zelta::preview
