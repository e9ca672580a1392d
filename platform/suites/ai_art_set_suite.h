/*
 * Handles sets of art objects: NewArtSet makes one, MatchingArtSet fills it, CountArtSet and
 * IndexArtSet walk it, and DisposeArtSet ends its life.
 */
#pragma once
#include <cstdint>

#include "platform/art_types.h"
#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kArtSetSuiteName = "AI Art Set Suite";
inline constexpr std::int32_t kArtSetSuiteVersion = 5;

struct ArtSetSuite {
  HostError(ZELTA_CALL* NewArtSet)(ArtSetHandle* artSet);
  // Takes the address of the handle, where the other calls on an existing set take the handle
  // itself.
  HostError(ZELTA_CALL* DisposeArtSet)(ArtSetHandle* artSet);
  // Fills the set with every art object matching any of the criteria.
  HostError(ZELTA_CALL* MatchingArtSet)(const ArtCriterion* criteria, std::int16_t count,
                                        ArtSetHandle artSet);
  HostError(ZELTA_CALL* CountArtSet)(ArtSetHandle artSet, std::int32_t* count);
  HostError(ZELTA_CALL* IndexArtSet)(ArtSetHandle artSet, std::int32_t index, ArtHandle* art);
};

}  // namespace platform
