// AI URL Suite over the host's URL opener (host/urls): runs the system's browser program
// directly, or only prints the URL; what it refuses or fails to do goes to the host's log.
#include <string>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/urls/url_opener.h"

namespace zelta::host {
namespace {

constexpr const char* kSuite = platform::kUrlSuiteName;

platform::HostBool ZELTA_CALL IsBrowserAvailable() noexcept {
  CountHostCall(kSuite, "IsBrowserAvailable");
  try {
    return UrlOpener::Instance().IsBrowserAvailable() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

platform::HostBool ZELTA_CALL OpenUrl(const char* url) noexcept {
  CountHostCall(kSuite, "OpenUrl");
  try {
    UrlOpener& opener = UrlOpener::Instance();
    const std::size_t before = opener.Messages().size();
    const bool opened = opener.Open(url);
    for (std::size_t i = before; i < opener.Messages().size(); ++i) {
      HostSession::Instance().Log(std::string(kSuite) + ": OpenUrl: " + opener.Messages()[i]);
    }
    return opened ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

constexpr platform::UrlSuite kTable{IsBrowserAvailable, OpenUrl};

}  // namespace

const platform::UrlSuite& UrlSuiteTable() { return kTable; }

}  // namespace zelta::host
