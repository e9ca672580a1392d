// AI Rasterize Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kRasterizeSuiteName;

HostError ZELTA_CALL ComputeArtBounds(platform::ArtSetHandle, platform::HostRect*,
                                      platform::HostBool) noexcept {
  return Unserved(kSuite, "ComputeArtBounds");
}

HostError ZELTA_CALL Rasterize(platform::ArtSetHandle, const platform::RasterizeSettings*,
                               const platform::HostRect*, std::int16_t, platform::ArtHandle,
                               platform::ArtHandle*, platform::RasterizeProgressProc) noexcept {
  return Unserved(kSuite, "Rasterize");
}

constexpr platform::RasterizeSuite kTable{ComputeArtBounds, Rasterize};

}  // namespace

const platform::RasterizeSuite& RasterizeSuiteTable() { return kTable; }

}  // namespace zelta::host
