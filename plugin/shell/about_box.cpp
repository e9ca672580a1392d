/*
 * Runs the About box as a modal host dialog. ShowAboutBox passes InitAboutBox to the host as the
 * initialiser, and that ties each button to its notify procedure.
 */
#include "plugin/resources/resource_ids.h"
#include "plugin/shell/dialog_notify.h"
#include "plugin/shell/handlers.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

platform::HostError ZELTA_CALL InitAboutBox(platform::DialogRef dialog) {
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  const platform::AdmItemSuite* items = AdmItemSuite();
  if (dialogs == nullptr || items == nullptr) return platform::kNoError;
  const struct {
    std::int32_t id;
    platform::ItemNotifyProc proc;
  } procedures[] = {
      {kAboutOkItem, PassToDefault},
      {kAboutWebItem, OnWebButton},
      {kAboutHelpItem, OnHelpButton},
      {kAboutTeamItem, OnTeamButton},
  };
  for (const auto& procedure : procedures) {
    platform::ItemRef item = nullptr;
    // An item that can't be fetched is skipped, so the remaining buttons still get their
    // procedures.
    if (dialogs->GetItem(dialog, procedure.id, &item) == platform::kNoError && item != nullptr) {
      items->SetNotifyProc(item, procedure.proc);
    }
  }
  return platform::kNoError;
}

}  // namespace

std::int32_t ShowAboutBox(const platform::MessageHeader& message) {
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  // Without the dialog suite nothing is shown, and the 0 stands in place of a closing item's id.
  if (dialogs == nullptr) return 0;
  return dialogs->Modal(message.plugin, "About Dialog", kAboutDialogId, 0, InitAboutBox,
                        nullptr, 0);
}

}  // namespace zelta
