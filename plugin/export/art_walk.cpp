/*
 * Walks an art tree recursively and turns its visible paths and rasters into movie shapes.
 * Containers are only descended into, while a clipped group has its contents walked first and its
 * clipping path last. The character id and depth are passed by reference, so numbering runs on
 * through nested groups and later layers. The first error ends the walk at every level. Progress
 * is kept in a file-level counter shared by the recursive calls.
 */
#include "plugin/export/art_walk.h"

#include "platform/art_types.h"
#include "plugin/export/art_attributes.h"
#include "plugin/export/wait_cursor.h"
#include "plugin/raster/raster_to_bitmap_shape.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/path_to_shape.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

// Objects advanced over so far; it outlives a single WalkArt call so that nested groups and
// further layers add to the same count.
std::int32_t gProgressCount = 0;

void AdvanceProgress(std::int32_t objectTotal) {
  ++gProgressCount;
  if (const platform::UserSuite* user = UserSuite()) {
    user->UpdateProgress(ProgressValue(gProgressCount, objectTotal), ProgressMaximum(objectTotal));
  }
  SetWaitCursor();
}

// The group's first child when the group clips with it: a path whose style has the clip flag.
HostError FindClippingPath(platform::ArtHandle group, platform::ArtHandle& clippingPath) {
  clippingPath = nullptr;
  const platform::GroupSuite* groups = GroupSuite();
  if (groups == nullptr) return kNoError;
  platform::HostBool clipped = 0;
  HostError error = groups->GetGroupClipped(group, &clipped);
  // Only a clipped group is looked at further; an unclipped one returns with clippingPath still
  // null and no error.
  if (error != kNoError || clipped == 0) return error;
  platform::ArtHandle child = nullptr;
  error = ArtSuite()->GetArtFirstChild(group, &child);
  if (error != kNoError || child == nullptr) return error;
  std::int16_t type = 0;
  error = ArtSuite()->GetArtType(child, &type);
  // Without the path style suite the clip flag cannot be read, and the group is then walked as an
  // ordinary container.
  if (error != kNoError || type != platform::kArtTypePath || PathStyleSuite() == nullptr) return error;
  platform::PathStyle style{};
  error = PathStyleSuite()->GetPathStyle(child, &style);
  if (error == kNoError && style.clip != 0) clippingPath = child;
  return error;
}

bool IsContainer(std::int16_t type) {
  switch (type) {
    case platform::kArtTypeGroup:
    case platform::kArtTypeCompoundPath:
    case platform::kArtTypeTextPath:
    case platform::kArtTypeTextRun:
    case platform::kArtTypePluginArt:
    case platform::kArtTypeMesh:
      return true;
    default:
      return false;
  }
}

}  // namespace

HostError WalkArt(platform::ArtHandle art, bool followSiblings, MovieWriter& writer,
                  const ExportSettings& settings, std::int32_t& characterId, std::int32_t& depth,
                  std::int32_t clipDepth, std::int32_t originX, std::int32_t originY,
                  std::int32_t objectTotal) {
  // An empty layer or group arrives here as a null handle and counts as success.
  if (art == nullptr) return kNoError;
  const platform::ArtSuite* arts = ArtSuite();
  if (arts == nullptr) return kNoError;
  // WriteFile starts each file with characterId 0, so the count begins anew with every file. Once
  // an id has been given out, later layers and nested calls leave it alone.
  if (characterId == 0) gProgressCount = 0;

  HostError error = kNoError;
  while (art != nullptr) {
    std::int16_t type = 0;
    platform::HostRect bounds{};
    error = arts->GetArtType(art, &type);
    if (error == kNoError) error = arts->GetArtBounds(art, &bounds);

    // The recursion lies inside this test, so hiding a container hides everything in it.
    if (IsVisible(art)) {
      bool advance = true;
      platform::ArtHandle clippingPath = nullptr;
      if (type == platform::kArtTypeGroup && error == kNoError) {
        error = FindClippingPath(art, clippingPath);
      }
      if (error != kNoError && IsContainer(type)) {
        advance = false;
      } else if (clippingPath != nullptr) {
        // The contents take the depths below the group's first one; the clipping path, walked
        // last, lies under them and clips exactly those depths.
        const std::int32_t groupClipDepth = depth - 1;
        // The walk over the contents starts at the sibling after the clipping path, which keeps
        // the path itself from being drawn as content.
        platform::ArtHandle contents = nullptr;
        error = arts->GetArtSibling(clippingPath, &contents);
        if (error == kNoError) {
          // This call moves depth, which is why groupClipDepth was taken before it: with depth 100
          // on entry it stays 99 however many objects follow.
          error = WalkArt(contents, followSiblings, writer, settings, characterId, depth, clipDepth,
                          originX, originY, objectTotal);
        }
        if (error == kNoError) {
          // followSiblings is false here, as the siblings of the clipping path are the contents
          // just walked.
          error = WalkArt(clippingPath, false, writer, settings, characterId, depth, groupClipDepth,
                          originX, originY, objectTotal);
        }
      } else if (IsContainer(type)) {
        platform::ArtHandle child = nullptr;
        error = arts->GetArtFirstChild(art, &child);
        if (error == kNoError) {
          error = WalkArt(child, followSiblings, writer, settings, characterId, depth, clipDepth,
                          originX, originY, objectTotal);
        }
        // The objects inside have advanced the progress themselves.
        advance = false;
      } else if (type == platform::kArtTypePath || type == platform::kArtTypeMystery) {
        if (PathSuite() != nullptr && PathStyleSuite() != nullptr && error == kNoError) {
          error = PathToShape(art, writer, settings, characterId, depth, clipDepth, bounds, originX,
                              originY);
        }
      } else if (type == platform::kArtTypeRaster) {
        if (RasterSuite() != nullptr && error == kNoError) {
          error = RasterToBitmapShape(art, writer, settings, characterId, depth, clipDepth, bounds,
                                      originX, originY);
        }
      }
      if (advance) AdvanceProgress(objectTotal);
    }

    // A failed conversion ends this level, and the caller's loop then stops on the same error.
    if (!followSiblings || error != kNoError) break;
    platform::ArtHandle next = nullptr;
    error = arts->GetArtSibling(art, &next);
    if (error != kNoError) break;
    art = next;
  }
  return error;
}

}  // namespace zelta
