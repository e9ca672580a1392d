// AI URL Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kUrlSuiteName;

platform::HostBool ZELTA_CALL IsBrowserAvailable() noexcept {
  return UnservedValue(kSuite, "IsBrowserAvailable");
}

platform::HostBool ZELTA_CALL OpenUrl(const char*) noexcept {
  return UnservedValue(kSuite, "OpenUrl");
}

constexpr platform::UrlSuite kTable{IsBrowserAvailable, OpenUrl};

}  // namespace

const platform::UrlSuite& UrlSuiteTable() { return kTable; }

}  // namespace zelta::host
