// ADM Dialog Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmDialogSuiteName;

std::int32_t ZELTA_CALL Modal(platform::PluginRef, const char*, std::int32_t, std::int32_t,
                              platform::DialogInitProc, void*, std::int32_t) noexcept {
  return UnservedValue(kSuite, "Modal");
}

HostError ZELTA_CALL GetUserData(platform::DialogRef, void**) noexcept {
  return Unserved(kSuite, "GetUserData");
}

HostError ZELTA_CALL GetPluginRef(platform::DialogRef, platform::PluginRef*) noexcept {
  return Unserved(kSuite, "GetPluginRef");
}

HostError ZELTA_CALL GetItem(platform::DialogRef, std::int32_t, platform::ItemRef*) noexcept {
  return Unserved(kSuite, "GetItem");
}

constexpr platform::AdmDialogSuite kTable{Modal, GetUserData, GetPluginRef, GetItem};

}  // namespace

const platform::AdmDialogSuite& AdmDialogSuiteTable() { return kTable; }

}  // namespace zelta::host
