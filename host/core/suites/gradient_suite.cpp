// AI Gradient Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kGradientSuiteName;

HostError ZELTA_CALL GetGradientType(platform::GradientHandle, std::int16_t*) noexcept {
  return Unserved(kSuite, "GetGradientType");
}

HostError ZELTA_CALL GetGradientStopCount(platform::GradientHandle, std::int16_t*) noexcept {
  return Unserved(kSuite, "GetGradientStopCount");
}

HostError ZELTA_CALL GetNthGradientStop(platform::GradientHandle, std::int16_t,
                                        platform::GradientStop*) noexcept {
  return Unserved(kSuite, "GetNthGradientStop");
}

constexpr platform::GradientSuite kTable{GetGradientType, GetGradientStopCount, GetNthGradientStop};

}  // namespace

const platform::GradientSuite& GradientSuiteTable() { return kTable; }

}  // namespace zelta::host
