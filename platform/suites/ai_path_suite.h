/*
 * Reads and writes a path's segments and its closed flag, and reads its guide flag. Segments
 * travel in runs, given by index and count, through an array the caller owns.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/path_types.h"

namespace platform {

inline constexpr const char* kPathSuiteName = "AI Path Suite";
inline constexpr std::int32_t kPathSuiteVersion = 4;

struct PathSuite {
  // A signed 16-bit count, so it can't go above 32767.
  HostError(ZELTA_CALL* GetPathSegmentCount)(ArtHandle path, std::int16_t* count);
  HostError(ZELTA_CALL* SetPathSegmentCount)(ArtHandle path, std::int16_t count);
  // The array must have room for count segments, as its size is not passed.
  HostError(ZELTA_CALL* GetPathSegments)(ArtHandle path, std::int16_t index, std::int16_t count,
                                         PathSegment* segments);
  // Writes segments, growing the path when index + count is beyond its end.
  HostError(ZELTA_CALL* SetPathSegments)(ArtHandle path, std::int16_t index, std::int16_t count,
                                         const PathSegment* segments);
  HostError(ZELTA_CALL* GetPathClosed)(ArtHandle path, HostBool* closed);
  HostError(ZELTA_CALL* SetPathClosed)(ArtHandle path, HostBool closed);
  HostError(ZELTA_CALL* GetPathGuide)(ArtHandle path, HostBool* guide);
};

}  // namespace platform
