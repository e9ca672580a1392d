// AI Path Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kPathSuiteName;

HostError ZELTA_CALL GetPathSegmentCount(platform::ArtHandle, std::int16_t*) noexcept {
  return Unserved(kSuite, "GetPathSegmentCount");
}

HostError ZELTA_CALL SetPathSegmentCount(platform::ArtHandle, std::int16_t) noexcept {
  return Unserved(kSuite, "SetPathSegmentCount");
}

HostError ZELTA_CALL GetPathSegments(platform::ArtHandle, std::int16_t, std::int16_t,
                                     platform::PathSegment*) noexcept {
  return Unserved(kSuite, "GetPathSegments");
}

HostError ZELTA_CALL SetPathSegments(platform::ArtHandle, std::int16_t, std::int16_t,
                                     const platform::PathSegment*) noexcept {
  return Unserved(kSuite, "SetPathSegments");
}

HostError ZELTA_CALL GetPathClosed(platform::ArtHandle, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetPathClosed");
}

HostError ZELTA_CALL SetPathClosed(platform::ArtHandle, platform::HostBool) noexcept {
  return Unserved(kSuite, "SetPathClosed");
}

HostError ZELTA_CALL GetPathGuide(platform::ArtHandle, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetPathGuide");
}

constexpr platform::PathSuite kTable{GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                                     SetPathSegments,     GetPathClosed,       SetPathClosed,
                                     GetPathGuide};

}  // namespace

const platform::PathSuite& PathSuiteTable() { return kTable; }

}  // namespace zelta::host
