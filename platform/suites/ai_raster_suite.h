/*
 * Reads and sets a raster's record and matrix, and reads its bounding box and pixels. For pixels,
 * the caller supplies the memory, describes it in a RasterTile and names the source and
 * destination boxes with two slices.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/raster_types.h"

namespace platform {

inline constexpr const char* kRasterSuiteName = "AI Raster Suite";
inline constexpr std::int32_t kRasterSuiteVersion = 4;

struct RasterSuite {
  HostError(ZELTA_CALL* GetRasterInfo)(ArtHandle raster, RasterRecord* info);
  HostError(ZELTA_CALL* SetRasterInfo)(ArtHandle raster, const RasterRecord* info);
  HostError(ZELTA_CALL* GetRasterMatrix)(ArtHandle raster, HostMatrix* matrix);
  HostError(ZELTA_CALL* SetRasterMatrix)(ArtHandle raster, const HostMatrix* matrix);
  // Float host coordinates, unlike the integer pixel bounds in RasterRecord.
  HostError(ZELTA_CALL* GetRasterBoundingBox)(ArtHandle raster, HostRect* bounds);
  // Copies the pixels of artSlice into workTile at workSlice.
  HostError(ZELTA_CALL* GetRasterTile)(ArtHandle raster, const RasterSlice* artSlice,
                                       const RasterTile* workTile, const RasterSlice* workSlice);
};

}  // namespace platform
