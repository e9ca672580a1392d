/*
 * Turns the duplicate of a complex object into a raster through the host. Both entry points take
 * the same path: IsolateInSet puts the duplicate into an art set, GrownBounds measures that set
 * with a margin, the host rasterizes it, and Discard disposes of duplicate and set whatever
 * happened before. The mesh variant also puts the raster into a new group, where ClipWithOutline
 * clips it. Conversion steps run only while no earlier one failed, and the first error is the one
 * returned.
 */
#include "plugin/export/complex_rasterization.h"

#include <cstdint>

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "platform/paint_types.h"
#include "platform/raster_types.h"
#include "plugin/export/art_attributes.h"
#include "plugin/export/complex_progress.h"
#include "plugin/export/mesh_outline.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

constexpr std::int32_t kSelectedLockedHidden =
    platform::kArtSelected | platform::kArtLocked | platform::kArtHidden;
constexpr std::int16_t kAntialiasing16Bit = 4;
constexpr float kMeshMargin = 1.0f;
constexpr float kGenericMargin = 2.0f;

// Keeps the first error, so a cleanup that fails after a failed rasterization does not hide the
// original cause.
void Remember(HostError& first, HostError error) {
  if (first == kNoError) first = error;
}

platform::RasterizeSettings RasterizeSettingsOf(const ExportSettings& settings) {
  return {0, static_cast<float>(settings.rasterizeDpi), kAntialiasing16Bit, 0};
}

// A set holding only the duplicate: marked selected, locked and hidden for the moment it
// takes to fill the set, which no other object of the document is.
HostError IsolateInSet(platform::ArtHandle duplicate, std::int16_t type, platform::ArtSetHandle& set) {
  const platform::ArtSetSuite* sets = ArtSetSuite();
  const platform::ArtSuite* arts = ArtSuite();
  HostError error = sets->NewArtSet(&set);
  if (error != kNoError) {
    // Discard takes null to mean that there is no set to dispose of.
    set = nullptr;
    return error;
  }
  // The lock comes off before the other marks change and goes on last; the way back below unlocks
  // first as well.
  SetLocked(duplicate, false);
  arts->SetArtUserAttributes(duplicate, platform::kArtSelected, platform::kArtSelected);
  SetVisible(duplicate, false);
  SetLocked(duplicate, true);
  // The same three bits serve as the mask and as the wanted value, so art with only one or two of
  // them does not match.
  const platform::ArtCriterion criterion{type, kSelectedLockedHidden, kSelectedLockedHidden};
  error = sets->MatchingArtSet(&criterion, 1, set);
  std::int32_t members = 0;
  if (error == kNoError) error = sets->CountArtSet(set, &members);
  // Runs also when matching failed, so the marks do not stay behind. The duplicate ends up
  // unlocked, unselected and visible, whatever it was before.
  SetLocked(duplicate, false);
  arts->SetArtUserAttributes(duplicate, platform::kArtSelected, 0);
  SetVisible(duplicate, true);
  return error;
}

// Growing moves the top up and the bottom down, because y runs upward. With margin 1, left 10, top
// 50, right 30 and bottom 20 become 9, 51, 31 and 19. The margin is applied even after an error,
// so callers must check the error before they use the bounds.
HostError GrownBounds(platform::ArtSetHandle set, float margin, platform::HostRect& bounds) {
  bounds = {};
  const HostError error = RasterizeSuite()->ComputeArtBounds(set, &bounds, 0);
  bounds.left -= margin;
  bounds.top += margin;
  bounds.right += margin;
  bounds.bottom -= margin;
  return error;
}

// The clipping path of the mesh's group: the mesh's outline, filled, not stroked, clipping.
HostError ClipWithOutline(platform::ArtHandle mesh, platform::ArtHandle group, platform::ArtHandle raster) {
  platform::RasterRecord record{};
  HostError error = RasterSuite()->GetRasterInfo(raster, &record);
  if (error == kNoError) error = RasterSuite()->SetRasterInfo(raster, &record);
  if (error == kNoError) error = GroupSuite()->SetGroupClipped(group, 1);
  platform::ArtHandle path = nullptr;
  if (error == kNoError) {
    // The path goes in after the raster and on top, so that it lies above the raster it clips.
    error = ArtSuite()->NewArt(platform::kArtTypePath, platform::kPlaceInsideOnTop, group, &path);
  }
  if (error == kNoError) error = TraceMeshOutline(mesh, path);
  if (error == kNoError) error = PathSuite()->SetPathClosed(path, 1);
  platform::PathStyle style{};
  // The style is read first and then changed, so fields not set here keep the values the host gave
  // them.
  if (error == kNoError) error = PathStyleSuite()->GetPathStyle(path, &style);
  if (error == kNoError) {
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color.kind = platform::kColorThreeColor;
    style.fill.color.value.rgb = {255.0f, 0.0f, 0.0f};
    style.stroke.color = style.fill.color;
    style.stroke.width = 10.0f;
    style.stroke.dashCount = 0;
    style.clip = 1;
    error = PathStyleSuite()->SetPathStyle(path, &style);
  }
  platform::HostRect bounds{};
  if (error == kNoError) error = ArtSuite()->GetArtBounds(path, &bounds);
  return error;
}

// Disposes of the duplicate and the set, also after a failure.
void Discard(platform::ArtHandle duplicate, platform::ArtSetHandle set, HostError& error) {
  // The set is disposed of even when disposing of the art failed.
  Remember(error, ArtSuite()->DisposeArt(duplicate));
  if (set != nullptr) Remember(error, ArtSetSuite()->DisposeArtSet(&set));
}

}  // namespace

RasterConversion RasterizeMeshDuplicate(platform::ArtHandle source, platform::ArtHandle duplicate,
                                        const ExportSettings& settings) {
  if (RasterizeSuite() == nullptr || RasterSuite() == nullptr || GroupSuite() == nullptr ||
      PathSuite() == nullptr || PathStyleSuite() == nullptr) {
    // Without these suites nothing is converted: the duplicate is not disposed of but handed back
    // as the replacement, with no error.
    return {kNoError, duplicate};
  }
  platform::ArtSetHandle set = nullptr;
  HostError error = IsolateInSet(duplicate, platform::kArtTypeMesh, set);
  platform::HostRect bounds{};
  if (error == kNoError) error = GrownBounds(set, kMeshMargin, bounds);
  platform::ArtHandle group = nullptr;
  // The group must exist before the rasterizing, since the raster is created inside it.
  if (error == kNoError) error = ArtSuite()->NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, source, &group);
  platform::ArtHandle raster = nullptr;
  if (error == kNoError) {
    const platform::RasterizeSettings rasterize = RasterizeSettingsOf(settings);
    error = RasterizeSuite()->Rasterize(set, &rasterize, &bounds, platform::kPlaceInsideOnTop, group,
                                        &raster, RasterizeProgress);
  }
  // Without a raster the group stays empty and the mesh is left out of the movie.
  if (error == kNoError && raster != nullptr && raster != duplicate) {
    // The outline is traced from the source; the duplicate only feeds the raster and is disposed
    // of below.
    error = ClipWithOutline(source, group, raster);
  }
  Discard(duplicate, set, error);
  // The group may exist although a later step failed; the caller then gets it together with the
  // error.
  return {error, group};
}

RasterConversion RasterizeGenericDuplicate(platform::ArtHandle source, platform::ArtHandle duplicate,
                                           const ExportSettings& settings) {
  if (RasterizeSuite() == nullptr) return {kNoError, duplicate};
  platform::ArtSetHandle set = nullptr;
  HostError error = IsolateInSet(duplicate, platform::kArtTypeGeneric, set);
  platform::HostRect bounds{};
  if (error == kNoError) error = GrownBounds(set, kGenericMargin, bounds);
  platform::ArtHandle raster = nullptr;
  if (error == kNoError) {
    const platform::RasterizeSettings rasterize = RasterizeSettingsOf(settings);
    // The raster goes directly above the source, without group or clip, so it is the replacement
    // itself, or null when none was made.
    error = RasterizeSuite()->Rasterize(set, &rasterize, &bounds, platform::kPlaceAbove, source, &raster,
                                        RasterizeProgress);
  }
  Discard(duplicate, set, error);
  return {error, raster};
}

}  // namespace zelta
