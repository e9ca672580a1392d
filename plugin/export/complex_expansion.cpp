/*
 * Picks expand flags by the kind of paint and runs the host's expansion on a duplicate. For
 * patterns, unfilled paths are opened beforehand, because the expansion works on the path as it
 * then stands. Without the expand suite the duplicate stays unexpanded and success is reported.
 */
#include "plugin/export/complex_expansion.h"

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "platform/paint_types.h"
#include "plugin/export/complex_paint.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

platform::HostError Expand(platform::ArtHandle art, std::int32_t flags) {
  const platform::ExpandSuite* expand = ExpandSuite();
  if (expand == nullptr) return platform::kNoError;
  return expand->Expand(art, flags, kExpandSteps);
}

// Neither the style read nor the closing is checked: a path that stays closed is expanded
// as it is.
void OpenWithoutFill(platform::ArtHandle path) {
  platform::PathStyle style{};
  if (PathStyleSuite()->GetPathStyle(path, &style) == platform::kNoError && style.fillPaint == 0) {
    PathSuite()->SetPathClosed(path, 0);
  }
}

platform::HostError OpenMembersWithoutFill(platform::ArtHandle compound) {
  const platform::ArtSuite* arts = ArtSuite();
  platform::ArtHandle member = nullptr;
  platform::HostError error = arts->GetArtFirstChild(compound, &member);
  while (error == platform::kNoError && member != nullptr) {
    OpenWithoutFill(member);
    error = arts->GetArtSibling(member, &member);
  }
  return error;
}

}  // namespace

platform::HostError ExpandDuplicate(platform::ArtHandle duplicate, platform::ArtHandle painted) {
  // The many-stop flags add gradients to paths: 0x800F | 0x0020 = 0x802F.
  return Expand(duplicate, HasManyStopGradient(painted) ? kExpandManyStopFlags : kExpandFlags);
}

platform::HostError ExpandPatternDuplicate(platform::ArtHandle duplicate, std::int16_t searchedType,
                                           bool compound) {
  // A missing suite skips only the opening; the expansion still runs.
  if (searchedType == platform::kArtTypePath && PathStyleSuite() != nullptr && PathSuite() != nullptr) {
    if (!compound) {
      OpenWithoutFill(duplicate);
    } else if (platform::HostError error = OpenMembersWithoutFill(duplicate)) {
      // A failed walk ends before the expansion, but members already visited stay opened.
      return error;
    }
  }
  // 0x800C is 0x8000 + 0x0008 + 0x0004: appearance kept, patterns and strokes expanded, no flag
  // for text or plug-in art.
  return Expand(duplicate, kExpandPatternFlags);
}

}  // namespace zelta
