#pragma once
// Expanding the duplicate of a complex object into plain paths in place.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

inline constexpr std::int32_t kExpandFlags = 0x800F;
inline constexpr std::int32_t kExpandManyStopFlags = 0x802F;
inline constexpr std::int32_t kExpandPatternFlags = 0x800C;
inline constexpr std::int32_t kExpandSteps = 3;

// Text, plug-in art and paths with many-stop gradients; the gradient flags when `painted` has
// such a gradient: the duplicate itself, or for the duplicate of a compound path the member
// it was made for.
platform::HostError ExpandDuplicate(platform::ArtHandle duplicate, platform::ArtHandle painted);
// Pattern paint. A path searched as a path is opened first when it has no fill, so that the
// pattern of its stroke does not close it; of a compound path each such member is opened.
platform::HostError ExpandPatternDuplicate(platform::ArtHandle duplicate, std::int16_t searchedType,
                                           bool compound);

}  // namespace zelta
