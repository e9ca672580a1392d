/*
 * Works on the host's tree of art objects. GetFirstArtOfLayer gives a starting point, and the
 * parent, child and sibling calls move on from there; other calls create, copy or dispose of
 * objects and read their type, attributes and bounds.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kArtSuiteName = "AI Art Suite";
inline constexpr std::int32_t kArtSuiteVersion = 4;

struct ArtSuite {
  HostError(ZELTA_CALL* NewArt)(std::int16_t type, std::int16_t placement, ArtHandle reference,
                                ArtHandle* newArt);
  // In a walk that disposes of objects, fetch the next sibling first, because the handle can't be
  // used to ask for it afterwards.
  HostError(ZELTA_CALL* DisposeArt)(ArtHandle art);
  HostError(ZELTA_CALL* DuplicateArt)(ArtHandle source, std::int16_t placement, ArtHandle reference,
                                      ArtHandle* newArt);
  HostError(ZELTA_CALL* GetArtType)(ArtHandle art, std::int16_t* type);
  HostError(ZELTA_CALL* GetFirstArtOfLayer)(LayerHandle layer, ArtHandle* art);
  HostError(ZELTA_CALL* GetLayerOfArt)(ArtHandle art, LayerHandle* layer);
  HostError(ZELTA_CALL* GetArtParent)(ArtHandle art, ArtHandle* parent);
  HostError(ZELTA_CALL* GetArtFirstChild)(ArtHandle art, ArtHandle* child);
  HostError(ZELTA_CALL* GetArtSibling)(ArtHandle art, ArtHandle* sibling);
  HostError(ZELTA_CALL* GetArtPriorSibling)(ArtHandle art, ArtHandle* sibling);
  HostError(ZELTA_CALL* GetArtUserAttributes)(ArtHandle art, std::int32_t whichAttributes,
                                              std::int32_t* attributes);
  HostError(ZELTA_CALL* SetArtUserAttributes)(ArtHandle art, std::int32_t whichAttributes,
                                              std::int32_t attributes);
  HostError(ZELTA_CALL* GetArtBounds)(ArtHandle art, HostRect* bounds);
  // Bounds of the art as if rotated by angle (radians).
  HostError(ZELTA_CALL* GetArtRotatedBounds)(ArtHandle art, float angle, std::int32_t flags,
                                             HostRect* bounds);
  // The answer is the boolean itself, so 0 means not valid here, while 0 from the other calls
  // means success.
  HostBool(ZELTA_CALL* ValidArt)(ArtHandle art);  // value
};

}  // namespace platform
