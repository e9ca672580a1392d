// ADM Item Suite: acquirable now; its operations wait for the dialog manager of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmItemSuiteName;

HostError ZELTA_CALL SetNotifyProc(platform::ItemRef, platform::ItemNotifyProc) noexcept {
  return Unserved(kSuite, "SetNotifyProc");
}

HostError ZELTA_CALL DefaultNotify(platform::ItemRef, platform::NotifierRef) noexcept {
  return Unserved(kSuite, "DefaultNotify");
}

HostError ZELTA_CALL GetId(platform::ItemRef, std::int32_t*) noexcept {
  return Unserved(kSuite, "GetId");
}

HostError ZELTA_CALL GetDialog(platform::ItemRef, platform::DialogRef*) noexcept {
  return Unserved(kSuite, "GetDialog");
}

HostError ZELTA_CALL GetList(platform::ItemRef, platform::ListRef*) noexcept {
  return Unserved(kSuite, "GetList");
}

HostError ZELTA_CALL Enable(platform::ItemRef, platform::HostBool) noexcept {
  return Unserved(kSuite, "Enable");
}

HostError ZELTA_CALL SetText(platform::ItemRef, const char*) noexcept {
  return Unserved(kSuite, "SetText");
}

HostError ZELTA_CALL GetBooleanValue(platform::ItemRef, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetBooleanValue");
}

HostError ZELTA_CALL SetBooleanValue(platform::ItemRef, platform::HostBool) noexcept {
  return Unserved(kSuite, "SetBooleanValue");
}

constexpr platform::AdmItemSuite kTable{SetNotifyProc, DefaultNotify,   GetId,
                                        GetDialog,     GetList,         Enable,
                                        SetText,       GetBooleanValue, SetBooleanValue};

}  // namespace

const platform::AdmItemSuite& AdmItemSuiteTable() { return kTable; }

}  // namespace zelta::host
