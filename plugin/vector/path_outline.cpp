/*
 * Asks the host for the anchor count and guide flag that let PathToShape skip a path before
 * converting it.
 */
#include "plugin/vector/path_outline.h"

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"

namespace zelta {

platform::HostError ReadPathOutline(platform::ArtHandle art, PathOutline& outline) {
  platform::HostError error = PathSuite()->GetPathSegmentCount(art, &outline.segmentCount);
  std::int16_t type = 0;
  if (error == platform::kNoError) error = ArtSuite()->GetArtType(art, &type);
  platform::HostBool guide = 0;
  // Art of another type is not asked for the flag and counts as no guide.
  if (error == platform::kNoError && type == platform::kArtTypePath) {
    error = PathSuite()->GetPathGuide(art, &guide);
  }
  outline.guide = guide != 0;
  return error;
}

bool AddsEdges(const PathOutline& outline) { return outline.segmentCount >= 2 && !outline.guide; }

}  // namespace zelta
