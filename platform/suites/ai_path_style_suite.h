/*
 * Moves a path's fill, stroke and clip settings as one record. To change one field, read the
 * style, edit it and write it back.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/paint_types.h"

namespace platform {

inline constexpr const char* kPathStyleSuiteName = "AI Path Style Suite";
inline constexpr std::int32_t kPathStyleSuiteVersion = 4;

struct PathStyleSuite {
  HostError(ZELTA_CALL* GetPathStyle)(ArtHandle path, PathStyle* style);
  HostError(ZELTA_CALL* SetPathStyle)(ArtHandle path, const PathStyle* style);
};

}  // namespace platform
