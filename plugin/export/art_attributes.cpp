/*
 * Reads and writes single attribute bits of an art object through the host's art suite. Hiding and
 * selecting share one helper, which lifts a lock for the write and puts it back, while the lock
 * bit itself is written directly. Without the art suite every write does nothing and reports
 * success.
 */
#include "plugin/export/art_attributes.h"

#include <cstdint>

#include "platform/art_types.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

// Writes one attribute bit of an object that may be locked. An object that cannot be
// locked again has lost its lock: that is a failure too, answered when the write succeeded.
platform::HostError WriteUnlocked(platform::ArtHandle art, std::int32_t mask, bool on) {
  if (art == nullptr) return platform::kNoError;
  const platform::ArtSuite* arts = ArtSuite();
  if (arts == nullptr) return platform::kNoError;
  const bool locked = IsLocked(art);
  // Stays false when the object was not locked or the unlock failed; the write below is still
  // tried then, and no relock follows.
  const bool unlocked = locked && SetLocked(art, false) == platform::kNoError;
  platform::HostError result = arts->SetArtUserAttributes(art, mask, on ? mask : 0);
  if (unlocked) {
    const platform::HostError relocked = SetLocked(art, true);
    if (result == platform::kNoError) result = relocked;
  }
  return result;
}

}  // namespace

bool IsVisible(platform::ArtHandle art) {
  const platform::ArtSuite* arts = ArtSuite();
  if (arts == nullptr) return true;
  std::int32_t attributes = 0;
  if (arts->GetArtUserAttributes(art, platform::kArtHidden, &attributes) != platform::kNoError) {
    return true;
  }
  return (attributes & platform::kArtHidden) == 0;
}

bool IsLocked(platform::ArtHandle art) {
  const platform::ArtSuite* arts = ArtSuite();
  if (arts == nullptr) return false;
  std::int32_t attributes = 0;
  // The error is dropped: attributes starts at zero, so a failed read that leaves it alone counts
  // as not locked.
  arts->GetArtUserAttributes(art, platform::kArtLocked, &attributes);
  return (attributes & platform::kArtLocked) != 0;
}

platform::HostError SetLocked(platform::ArtHandle art, bool lock) {
  const platform::ArtSuite* arts = ArtSuite();
  if (arts == nullptr || IsLocked(art) == lock) return platform::kNoError;
  return arts->SetArtUserAttributes(art, platform::kArtLocked, lock ? platform::kArtLocked : 0);
}

platform::HostError SetVisible(platform::ArtHandle art, bool visible) {
  // The host's bit means hidden, so making an object visible clears it.
  return WriteUnlocked(art, platform::kArtHidden, !visible);
}

platform::HostError SetSelected(platform::ArtHandle art, bool selected) {
  return WriteUnlocked(art, platform::kArtSelected, selected);
}

}  // namespace zelta
