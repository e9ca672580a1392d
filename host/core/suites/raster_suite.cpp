// AI Raster Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kRasterSuiteName;

HostError ZELTA_CALL GetRasterInfo(platform::ArtHandle, platform::RasterRecord*) noexcept {
  return Unserved(kSuite, "GetRasterInfo");
}

HostError ZELTA_CALL SetRasterInfo(platform::ArtHandle, const platform::RasterRecord*) noexcept {
  return Unserved(kSuite, "SetRasterInfo");
}

HostError ZELTA_CALL GetRasterMatrix(platform::ArtHandle, platform::HostMatrix*) noexcept {
  return Unserved(kSuite, "GetRasterMatrix");
}

HostError ZELTA_CALL SetRasterMatrix(platform::ArtHandle, const platform::HostMatrix*) noexcept {
  return Unserved(kSuite, "SetRasterMatrix");
}

HostError ZELTA_CALL GetRasterBoundingBox(platform::ArtHandle, platform::HostRect*) noexcept {
  return Unserved(kSuite, "GetRasterBoundingBox");
}

HostError ZELTA_CALL GetRasterTile(platform::ArtHandle, const platform::RasterSlice*,
                                   const platform::RasterTile*,
                                   const platform::RasterSlice*) noexcept {
  return Unserved(kSuite, "GetRasterTile");
}

constexpr platform::RasterSuite kTable{GetRasterInfo,   SetRasterInfo,        GetRasterMatrix,
                                       SetRasterMatrix, GetRasterBoundingBox, GetRasterTile};

}  // namespace

const platform::RasterSuite& RasterSuiteTable() { return kTable; }

}  // namespace zelta::host
