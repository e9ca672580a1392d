/*
 * Keeps pairs of source and replacement art in one static record until a layer is finished.
 * RecordTempArt appends a pair and notes the layer; RestoreTempArt acts only for that layer, shows
 * the sources, disposes of the replacements and empties the record for the next layer.
 */
#include "plugin/export/temp_art_record.h"

#include <algorithm>

#include "plugin/export/art_attributes.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {
TempArtRecord gRecord{};

bool IsValidArt(platform::ArtHandle art) {
  const platform::ArtSuite* arts = ArtSuite();
  return art != nullptr && arts != nullptr && arts->ValidArt(art) != 0;
}
}  // namespace

TempArtRecord& TheTempArtRecord() { return gRecord; }

// The layer is left as it was, because RestoreTempArt does nothing while used is false.
void ClearTempArt(TempArtRecord& record) {
  std::fill(std::begin(record.source), std::end(record.source), nullptr);
  std::fill(std::begin(record.replacement), std::end(record.replacement), nullptr);
  record.count = 0;
  record.used = false;
}

platform::HostError RecordTempArt(TempArtRecord& record, platform::LayerHandle layer,
                                  platform::ArtHandle source, platform::ArtHandle replacement) {
  if (record.count >= kTempArtMaxPairs) return platform::kNoError;
  record.source[record.count] = IsValidArt(source) ? source : nullptr;
  record.replacement[record.count] = IsValidArt(replacement) ? replacement : nullptr;
  record.layer = layer;
  ++record.count;
  record.used = true;
  return platform::kNoError;
}

platform::HostError RestoreTempArt(TempArtRecord& record, platform::LayerHandle layer) {
  if (record.layer != layer || !record.used) return platform::kNoError;
  platform::HostError error = platform::kNoError;
  for (std::int32_t i = 0; i < record.count; ++i) {
    // Checked again, since a handle may no longer be valid by now. After a first error the host
    // calls are skipped, but the handles are still cleared and that error is returned.
    if (IsValidArt(record.source[i])) {
      if (error == platform::kNoError) error = SetVisible(record.source[i], true);
      record.source[i] = nullptr;
    }
    if (IsValidArt(record.replacement[i])) {
      if (error == platform::kNoError) {
        error = SetLocked(record.replacement[i], false);
        if (error == platform::kNoError) error = ArtSuite()->DisposeArt(record.replacement[i]);
      }
      record.replacement[i] = nullptr;
    }
  }
  record.count = 0;
  record.used = false;
  return error;
}

}  // namespace zelta
