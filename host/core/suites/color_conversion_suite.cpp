// AI Color Conversion Suite: acquirable now; its operations wait for the document model of this
// host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kColorConversionSuiteName;

HostError ZELTA_CALL ConvertSampleColor(std::int32_t, const float*, std::int32_t, float*,
                                        platform::HostBool*) noexcept {
  return Unserved(kSuite, "ConvertSampleColor");
}

constexpr platform::ColorConversionSuite kTable{ConvertSampleColor};

}  // namespace

const platform::ColorConversionSuite& ColorConversionSuiteTable() { return kTable; }

}  // namespace zelta::host
