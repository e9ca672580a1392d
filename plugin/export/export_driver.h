#pragma once
// One export: from the target path and the chosen options to the finished movie files.
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/export/content_bounds.h"
#include "plugin/options/export_settings.h"
#include "plugin/vector/geometry_types.h"

namespace zelta {

inline constexpr std::int32_t kFrameRate = 15;
inline constexpr std::int32_t kBorderTwips = 400;

// The header rectangle of a file and the origin that maps host twips into it.
struct MovieFrame {
  MovieRect movieRect;
  std::int32_t originX;
  std::int32_t originY;
};

// artboardWidth and artboardHeight are already in twips (points * 20).
MovieFrame ComputeMovieFrame(std::int32_t movieSize, const ContentBounds& content,
                             float artboardWidth, float artboardHeight);

// Returns the first host failure, or a file that could not be written, or 0.
platform::HostError ExportDriver(const char* targetPath, const ExportSettings& settings);

}  // namespace zelta
