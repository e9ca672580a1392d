// AI Path Style Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kPathStyleSuiteName;

HostError ZELTA_CALL GetPathStyle(platform::ArtHandle, platform::PathStyle*) noexcept {
  return Unserved(kSuite, "GetPathStyle");
}

HostError ZELTA_CALL SetPathStyle(platform::ArtHandle, const platform::PathStyle*) noexcept {
  return Unserved(kSuite, "SetPathStyle");
}

constexpr platform::PathStyleSuite kTable{GetPathStyle, SetPathStyle};

}  // namespace

const platform::PathStyleSuite& PathStyleSuiteTable() { return kTable; }

}  // namespace zelta::host
