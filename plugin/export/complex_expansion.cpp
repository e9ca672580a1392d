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

}  // namespace

platform::HostError ExpandDuplicate(platform::ArtHandle duplicate) {
  return Expand(duplicate, HasManyStopGradient(duplicate) ? kExpandManyStopFlags : kExpandFlags);
}

platform::HostError ExpandPatternDuplicate(platform::ArtHandle duplicate, std::int16_t searchedType) {
  if (searchedType == platform::kArtTypePath && PathStyleSuite() != nullptr && PathSuite() != nullptr) {
    platform::PathStyle style{};
    if (PathStyleSuite()->GetPathStyle(duplicate, &style) == platform::kNoError && style.fillPaint == 0) {
      PathSuite()->SetPathClosed(duplicate, 0);
    }
  }
  return Expand(duplicate, kExpandPatternFlags);
}

}  // namespace zelta
