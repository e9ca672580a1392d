#pragma once
// Reading and changing an art object's hidden, locked and selected attributes.
#include "platform/host_types.h"

namespace zelta {

// A failed read, or a host without the art suite, counts as visible.
bool IsVisible(platform::ArtHandle art);
// A host without the art suite counts as not locked.
bool IsLocked(platform::ArtHandle art);

platform::HostError SetLocked(platform::ArtHandle art, bool lock);
// Unlocks a locked object for the change and locks it again afterwards; a failed relock is
// answered when the change itself succeeded.
platform::HostError SetVisible(platform::ArtHandle art, bool visible);
platform::HostError SetSelected(platform::ArtHandle art, bool selected);

}  // namespace zelta
