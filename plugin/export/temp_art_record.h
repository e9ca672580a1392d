#pragma once
// Source objects hidden for one layer's export and the temporary art that stands in for them.
// The pairs live in a block of the host's allocator that grows as objects are converted, so
// that every converted object of a layer can be put back, however many there are.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

// What putting a source back takes besides showing it. The sweep covers the art between the
// source and the object that was directly above its duplicate when the duplicate was made:
// everything there came from the source's conversion, whatever the host left of it.
struct TempArtCleanup {
  bool active;                   // sweep
  platform::ArtHandle boundary;  // null: up to the first object of the source's container
  bool locked;                   // the source's lock, put back in case a relock failed
};

struct TempArtPair {
  platform::ArtHandle source;       // hidden for the export; null when none
  platform::ArtHandle replacement;  // disposed afterwards; null when none
  TempArtCleanup cleanup;
};

struct TempArtRecord {
  TempArtPair* pairs;  // host block of capacity pairs; null while empty
  std::int32_t capacity;
  platform::LayerHandle layer;  // the layer of the last recorded pair
  std::int32_t count;
  bool used;  // the record holds pairs to restore for this layer
};

// Pairs a block starts with; each growth doubles it.
inline constexpr std::int32_t kTempArtFirstCapacity = 256;

// The one record of the plug-in.
TempArtRecord& TheTempArtRecord();

// Empties the record and gives its block back (the layer stays).
void ClearTempArt(TempArtRecord& record);
// Makes room for `pairs` more pairs; kOutOfMemoryError when the host cannot give it. Called
// before an object is touched, so that a record that cannot grow leaves the object as it was.
platform::HostError ReserveTempArt(TempArtRecord& record, std::int32_t pairs);
// Stores the pair, each handle only while the host still knows it. Grows the record when it
// is full; kOutOfMemoryError when it cannot, and nothing is stored.
platform::HostError RecordTempArt(TempArtRecord& record, platform::LayerHandle layer,
                                  platform::ArtHandle source, platform::ArtHandle replacement,
                                  TempArtCleanup cleanup = {false, nullptr, false});
// Whether a pair of the record has this source: the object has been converted already.
bool HoldsSource(const TempArtRecord& record, platform::ArtHandle source);
// Shows the sources again and disposes of the replacements of this layer, and of the art a
// pair's sweep covers: every pair is tried, also after a failure, and the first failure is
// answered. The record is emptied.
platform::HostError RestoreTempArt(TempArtRecord& record, platform::LayerHandle layer);

}  // namespace zelta
