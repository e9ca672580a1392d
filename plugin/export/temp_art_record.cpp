/*
 * Keeps a growable array of source and replacement handles in one host block and uses it to undo a
 * layer's conversions. Room is reserved first, pairs are then appended, and a restore walks them
 * in recorded order, puts each source back and empties the record. Handles are checked with the
 * host both when stored and when restored, because art can disappear in between. Cleanup carries
 * on past errors and answers the first one.
 */
#include "plugin/export/temp_art_record.h"

#include <cstring>

#include "platform/error_codes.h"
#include "plugin/export/art_attributes.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

constexpr const char* kBlockName = "Zelta temporary art";

TempArtRecord gRecord{};

// False without the art suite too, so code that runs after a true answer may use ArtSuite()
// without its own null check.
bool IsValidArt(platform::ArtHandle art) {
  const platform::ArtSuite* arts = ArtSuite();
  return art != nullptr && arts != nullptr && arts->ValidArt(art) != 0;
}

void Remember(HostError& first, HostError error) {
  if (first == kNoError) first = error;
}

// Gives the block back; a host that refuses keeps it, and the record forgets it either way.
HostError ReleaseStorage(TempArtRecord& record) {
  HostError error = kNoError;
  if (record.pairs != nullptr) {
    const platform::BlocksSuite* blocks = BlocksSuite();
    error = blocks != nullptr ? blocks->FreeBlock(record.pairs) : platform::kOutOfMemoryError;
  }
  record.pairs = nullptr;
  record.capacity = 0;
  return error;
}

// Doubles until needed fits: from 256 pairs, a need of 600 goes through 512 to 1024. An error does
// not always mean no room, since a refused free of the old block is answered after the larger
// block is in place.
HostError Grow(TempArtRecord& record, std::int32_t needed) {
  std::int64_t capacity = record.capacity > 0 ? record.capacity : kTempArtFirstCapacity;
  while (capacity < needed) capacity *= 2;
  const std::int64_t bytes = capacity * static_cast<std::int64_t>(sizeof(TempArtPair));
  // The 64-bit capacity lets the doubling pass INT32_MAX without overflow; the byte count must
  // also fit the 32-bit size passed to the host.
  if (capacity > INT32_MAX || bytes > UINT32_MAX) return platform::kOutOfMemoryError;
  const platform::BlocksSuite* blocks = BlocksSuite();
  if (blocks == nullptr) return platform::kOutOfMemoryError;
  void* block = nullptr;
  // The record is untouched up to here, so a refusal leaves the old pairs and capacity in use.
  if (blocks->AllocateBlock(static_cast<std::uint32_t>(bytes), kBlockName, &block) != kNoError ||
      block == nullptr) {
    return platform::kOutOfMemoryError;
  }
  auto* pairs = static_cast<TempArtPair*>(block);
  std::memset(pairs, 0, static_cast<std::size_t>(bytes));
  if (record.count > 0) {
    std::memcpy(pairs, record.pairs, static_cast<std::size_t>(record.count) * sizeof(TempArtPair));
  }
  // The pairs are safe in the new block; a refused free only leaves the old one with the host.
  HostError released = kNoError;
  if (record.pairs != nullptr) released = blocks->FreeBlock(record.pairs);
  record.pairs = pairs;
  record.capacity = static_cast<std::int32_t>(capacity);
  return released;
}

// Unlocks before disposing, and tries the disposal even when unlocking fails.
HostError Dispose(platform::ArtHandle art) {
  HostError first = SetLocked(art, false);
  Remember(first, ArtSuite()->DisposeArt(art));
  return first;
}

// Disposes of what lies between the source and the sweep's boundary, from the source up.
HostError Sweep(platform::ArtHandle source, platform::ArtHandle boundary) {
  const platform::ArtSuite* arts = ArtSuite();
  platform::ArtHandle above = nullptr;
  HostError first = arts->GetArtPriorSibling(source, &above);
  while (first == kNoError && above != nullptr && above != boundary) {
    platform::ArtHandle next = nullptr;
    // The next sibling is fetched before the disposal, as the handle cannot be asked afterwards.
    first = arts->GetArtPriorSibling(above, &next);
    Remember(first, Dispose(above));
    above = next;
  }
  return first;
}

}  // namespace

TempArtRecord& TheTempArtRecord() { return gRecord; }

void ClearTempArt(TempArtRecord& record) {
  ReleaseStorage(record);
  record.count = 0;
  record.used = false;
}

HostError ReserveTempArt(TempArtRecord& record, std::int32_t pairs) {
  // Compares by subtraction so that count + pairs cannot overflow.
  if (pairs > INT32_MAX - record.count) return platform::kOutOfMemoryError;
  const std::int32_t needed = record.count + pairs;
  if (needed <= record.capacity) return kNoError;
  return Grow(record, needed);
}

HostError RecordTempArt(TempArtRecord& record, platform::LayerHandle layer,
                        platform::ArtHandle source, platform::ArtHandle replacement, TempArtCleanup cleanup) {
  if (record.count >= record.capacity) {
    if (HostError error = ReserveTempArt(record, 1)) {
      // Only a lack of room stops the recording; an error from freeing the old block is dropped
      // here.
      if (record.count >= record.capacity) return error;
    }
  }
  TempArtPair& pair = record.pairs[record.count];
  pair.source = IsValidArt(source) ? source : nullptr;
  pair.replacement = IsValidArt(replacement) ? replacement : nullptr;
  // Sweep and relock both work from the source, so without one the cleanup is blank.
  pair.cleanup = pair.source != nullptr ? cleanup : TempArtCleanup{false, nullptr, false};
  record.layer = layer;
  ++record.count;
  record.used = true;
  return kNoError;
}

bool HoldsSource(const TempArtRecord& record, platform::ArtHandle source) {
  // The latest pairs first: the members of a compound path follow one another.
  for (std::int32_t i = record.count; i-- > 0;)
    if (record.pairs[i].source == source) return true;
  return false;
}

HostError RestoreTempArt(TempArtRecord& record, platform::LayerHandle layer) {
  // Another layer's pairs stay recorded, and that is no error.
  if (record.layer != layer || !record.used) return kNoError;
  HostError first = kNoError;
  for (std::int32_t i = 0; i < record.count; ++i) {
    TempArtPair& pair = record.pairs[i];
    const bool sourceValid = IsValidArt(pair.source);
    if (sourceValid) Remember(first, SetVisible(pair.source, true));
    // The replacement goes before the sweep, which reads the siblings afresh from the source and
    // so cannot meet a disposed handle.
    if (IsValidArt(pair.replacement)) Remember(first, Dispose(pair.replacement));
    if (sourceValid && pair.cleanup.active) Remember(first, Sweep(pair.source, pair.cleanup.boundary));
    // Relocking comes last, after all other work on the source.
    if (sourceValid && pair.cleanup.locked) Remember(first, SetLocked(pair.source, true));
    pair = TempArtPair{nullptr, nullptr, {false, nullptr, false}};
  }
  record.count = 0;
  record.used = false;
  Remember(first, ReleaseStorage(record));
  return first;
}

}  // namespace zelta
