// ADM Dialog Suite: modal dialogs built from the plug-in's dialog templates and run by the
// host's dialog manager with the user's scripted actions.
#include <optional>
#include <string>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "host/resources/resource_error.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmDialogSuiteName;
constexpr std::int32_t kLastResourceId = 0xFFFF;

void LogReport(const DialogReport& report) {
  HostSession::Instance().Log(std::string(kSuite) + ": Modal: " + DescribeReport(report));
}

// 0 (no item closed it) when the dialog cannot be built; the reason is reported.
std::int32_t RunDialog(platform::PluginRef plugin, const char* name, std::int32_t dialogId,
                       platform::DialogInitProc init, void* userData) {
  DialogManager& dialogs = DialogManager::Instance();
  // Set before the first Report below, so that every early return of this function has its reason
  // sent to LogReport.
  dialogs.SetReportSink(LogReport);
  // Built before the null check because Report needs a string even when no name came; a null name
  // is reported as an empty one.
  const std::string dialogName = name != nullptr ? name : "";
  const platform::PluginObject* found = HostSession::Instance().Plugins().Find(plugin);
  if (name == nullptr) {
    dialogs.Report(dialogName, "no dialog name given");
    return 0;
  }
  if (found == nullptr) {
    dialogs.Report(dialogName, "the plug-in reference is not one the host gave out");
    return 0;
  }
  // The id is narrowed to 16 bits below, so the range is checked first: 65536 would otherwise wrap
  // to 0 and ask for a different dialog.
  if (dialogId < 0 || dialogId > kLastResourceId) {
    dialogs.Report(dialogName, "there is no dialog resource " + std::to_string(dialogId));
    return 0;
  }
  // Declared outside the try block because the request points into it: the template has to live
  // until RunModal returns.
  std::optional<DialogTemplate> dialogTemplate;
  try {
    dialogTemplate = LoadDialogTemplate(dialogs.Resources().ResourcesOf(found->filePath),
                                        static_cast<std::uint16_t>(dialogId));
  } catch (const ResourceError& error) {
    dialogs.Report(dialogName, std::string("its template cannot be read: ") + error.what());
    return 0;
  }
  // An empty result means the resource is absent, whereas a resource that is there but unreadable
  // arrives as a ResourceError above. The two get different messages.
  if (!dialogTemplate) {
    dialogs.Report(dialogName, "the plug-in has no dialog resource " + std::to_string(dialogId));
    return 0;
  }
  ModalRequest request;
  request.name = dialogName;
  request.resourceId = dialogId;
  request.dialogTemplate = &*dialogTemplate;
  request.plugin = plugin;
  request.init = init;
  request.userData = userData;
  // RunModal's answer goes back to the plug-in unchanged. The request and the template belong to
  // this frame, so nothing may keep pointers to them after the dialog ends.
  return dialogs.RunModal(request);
}

// Style and options ask for looks a command-line host does not have.
std::int32_t ZELTA_CALL Modal(platform::PluginRef plugin, const char* name, std::int32_t dialogId,
                              std::int32_t, platform::DialogInitProc init, void* userData,
                              std::int32_t) noexcept {
  // The return value is an item id, not an error code, so the call is only counted here; the other
  // functions of this table go through EnterHostCall and can return its error.
  CountHostCall(kSuite, "Modal");
  try {
    return RunDialog(plugin, name, dialogId, init, userData);
  } catch (...) {
    // Nothing may leave a noexcept function, or the process terminates. The plug-in sees the same
    // 0 as for a dialog that could not be built.
    return 0;
  }
}

HostError ZELTA_CALL GetUserData(platform::DialogRef dialog, void** userData) noexcept {
  // Cleared before EnterHostCall, so that a call refused there also leaves a null behind and not
  // the caller's old value.
  if (userData != nullptr) *userData = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetUserData")) return e;
  const platform::DialogObject* found = DialogManager::Instance().FindDialog(dialog);
  if (found == nullptr || userData == nullptr) return platform::kBadParameterError;
  *userData = found->userData;
  return platform::kNoError;
}

HostError ZELTA_CALL GetPluginRef(platform::DialogRef dialog,
                                  platform::PluginRef* plugin) noexcept {
  if (plugin != nullptr) *plugin = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetPluginRef")) return e;
  const platform::DialogObject* found = DialogManager::Instance().FindDialog(dialog);
  if (found == nullptr || plugin == nullptr) return platform::kBadParameterError;
  *plugin = found->plugin;
  return platform::kNoError;
}

// An id the dialog has no item for is a bad parameter too.
HostError ZELTA_CALL GetItem(platform::DialogRef dialog, std::int32_t itemId,
                             platform::ItemRef* item) noexcept {
  if (item != nullptr) *item = nullptr;
  if (HostError e = EnterHostCall(kSuite, "GetItem")) return e;
  platform::DialogObject* found = DialogManager::Instance().FindDialog(dialog);
  if (found == nullptr || item == nullptr) return platform::kBadParameterError;
  *item = FindItemById(*found, itemId);
  // FindItemById's null has already been stored, so a failed lookup leaves the caller with a null
  // item as well as the error.
  return *item != nullptr ? platform::kNoError : platform::kBadParameterError;
}

// The initialisers are positional: their order has to follow the members of AdmDialogSuite.
constexpr platform::AdmDialogSuite kTable{Modal, GetUserData, GetPluginRef, GetItem};

}  // namespace

const platform::AdmDialogSuite& AdmDialogSuiteTable() { return kTable; }

}  // namespace zelta::host
