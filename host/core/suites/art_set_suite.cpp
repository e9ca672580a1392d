// AI Art Set Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kArtSetSuiteName;

HostError ZELTA_CALL NewArtSet(platform::ArtSetHandle*) noexcept {
  return Unserved(kSuite, "NewArtSet");
}

HostError ZELTA_CALL DisposeArtSet(platform::ArtSetHandle*) noexcept {
  return Unserved(kSuite, "DisposeArtSet");
}

HostError ZELTA_CALL MatchingArtSet(const platform::ArtSpecification*, std::int16_t,
                                    platform::ArtSetHandle) noexcept {
  return Unserved(kSuite, "MatchingArtSet");
}

HostError ZELTA_CALL CountArtSet(platform::ArtSetHandle, std::int32_t*) noexcept {
  return Unserved(kSuite, "CountArtSet");
}

HostError ZELTA_CALL IndexArtSet(platform::ArtSetHandle, std::int32_t,
                                 platform::ArtHandle*) noexcept {
  return Unserved(kSuite, "IndexArtSet");
}

constexpr platform::ArtSetSuite kTable{NewArtSet, DisposeArtSet, MatchingArtSet, CountArtSet,
                                       IndexArtSet};

}  // namespace

const platform::ArtSetSuite& ArtSetSuiteTable() { return kTable; }

}  // namespace zelta::host
