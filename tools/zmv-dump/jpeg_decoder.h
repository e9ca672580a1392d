#pragma once
// The JPEG data of the JPEG bitmap tags: a tables-only datastream followed by an
// abbreviated image datastream. The marker structure is checked by a scan of its own,
// then libjpeg decodes both datastreams with one decompressor.
#include <cstdint>
#include <span>
#include <vector>

#include "tools/zmv-dump/diagnostics.h"

namespace zelta::zmv {

struct JpegDatastream {
  std::uint64_t begin = 0;  // relative to the JPEG data
  std::uint64_t end = 0;    // just after the end-of-image marker
  std::uint32_t quantizationTables = 0;  // DQT segments
  std::uint32_t huffmanTables = 0;       // DHT segments
  std::uint8_t frameMarker = 0;          // 0 when there is no start-of-frame
  bool hasScan = false;
};

// Scans one datastream from `begin`; throws JpegStructure (offsets as file offsets,
// the data starting at dataOffset) when its markers do not hold together.
JpegDatastream ScanJpegDatastream(std::span<const std::uint8_t> data, std::uint64_t begin,
                                  std::uint64_t dataOffset);

struct JpegImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t components = 0;
  std::uint8_t frameMarker = 0;
  std::uint64_t tablesSize = 0;
  std::uint64_t imageSize = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top first
};

// Throws JpegStructure, BitmapTooLarge (width x height above maxPixels, found before any
// pixel memory is taken) or JpegDecodeFailed (libjpeg fails or warns of corrupt data).
JpegImage DecodeJpegData(std::span<const std::uint8_t> data, std::uint64_t dataOffset,
                         std::uint64_t maxPixels, Diagnostics& diagnostics);

}  // namespace zelta::zmv
