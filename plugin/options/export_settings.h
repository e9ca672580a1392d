#pragma once
// The options of one export.
#include <cstdint>

namespace zelta {

enum BitmapCompression : std::int32_t {
  Jpeg = 0,
  Lossless = 1,
};

enum MovieSizeMode : std::int32_t {
  MatchContent = 0,
  PreserveArtboard = 1,
  AddBorder = 2,
};

// Zero-filled for every export, then filled by the options dialog.
struct ExportSettings {
  std::int32_t jpegQuality;
  std::int32_t rasterizeDpi;
  std::int32_t fileVersion;
  std::int32_t bitmapCompression;  // BitmapCompression
  std::int32_t protectFile;
  std::int32_t separateLayerFiles;
  std::int32_t exportGradientMeshes;
  std::int32_t exportPatterns;
  std::int32_t exportText;
  std::int32_t exportChartItems;
  std::int32_t movieSize;  // MovieSizeMode
};
static_assert(sizeof(ExportSettings) == 11 * 4);

}  // namespace zelta
