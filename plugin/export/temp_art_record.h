#pragma once
// Source objects hidden for one layer's export and the temporary art that stands in for them.
#include <cstdint>

#include "platform/host_types.h"

namespace zelta {

inline constexpr std::int32_t kTempArtCapacity = 16384;
inline constexpr std::int32_t kTempArtMaxPairs = kTempArtCapacity - 1;

struct TempArtRecord {
  platform::ArtHandle source[kTempArtCapacity];
  platform::ArtHandle replacement[kTempArtCapacity];
  platform::LayerHandle layer;
  std::int32_t count;
  bool used;
};

// The one record of the plug-in.
TempArtRecord& TheTempArtRecord();

void ClearTempArt(TempArtRecord& record);
platform::HostError RecordTempArt(TempArtRecord& record, platform::LayerHandle layer,
                                  platform::ArtHandle source, platform::ArtHandle replacement);
// Shows the sources again and disposes of the replacements of this layer.
platform::HostError RestoreTempArt(TempArtRecord& record, platform::LayerHandle layer);

}  // namespace zelta
