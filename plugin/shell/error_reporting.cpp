/*
 * Turns an error code into a message from the plug-in's string list and shows it in a modal
 * dialog. ReportError walks the (code text, message) pairs until a code matches or the list ends,
 * then ShowErrorDialog passes the text as the dialog's user data, where InitErrorDialog picks it
 * up.
 */
#include <cstdint>

#include "platform/error_codes.h"
#include "plugin/resources/resource_ids.h"
#include "plugin/shell/dialog_notify.h"
#include "plugin/shell/error_list.h"
#include "plugin/shell/handlers.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

constexpr std::int32_t kTextBufferSize = 256;
// String ids are 16-bit: the list cannot run past them.
constexpr std::int32_t kLastListIndex = 0xFFFF - kErrorStringList;

platform::HostError ZELTA_CALL InitErrorDialog(platform::DialogRef dialog) {
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  const platform::AdmItemSuite* items = AdmItemSuite();
  if (dialogs == nullptr || items == nullptr) return platform::kNoError;
  platform::ItemRef ok = nullptr;
  if (dialogs->GetItem(dialog, kErrorOkItem, &ok) == platform::kNoError && ok != nullptr) {
    items->SetNotifyProc(ok, PassToDefault);
  }
  void* text = nullptr;
  platform::ItemRef message = nullptr;
  if (dialogs->GetUserData(dialog, &text) == platform::kNoError && text != nullptr &&
      dialogs->GetItem(dialog, kErrorMessageItem, &message) == platform::kNoError &&
      message != nullptr) {
    items->SetText(message, static_cast<const char*>(text));
  }
  return platform::kNoError;
}

void ShowErrorDialog(const platform::MessageHeader& message, const char* text) {
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  if (dialogs == nullptr) return;
  // The text is a local buffer of ReportError, so it must outlive the dialog, which it does
  // because the call is modal. The const_cast only fits the user data parameter; InitErrorDialog
  // reads the text as const.
  dialogs->Modal(message.plugin, "Error Dialog", kErrorDialogId, 0, InitErrorDialog,
                 const_cast<char*>(text), 0);
}

}  // namespace

void ReportError(const platform::MessageHeader& message, platform::HostError code) {
  // A cancel by the user is no failure to announce.
  if (code == platform::kNoError || code == platform::kUserCanceledError) return;
  const platform::AdmBasicSuite* strings = AdmBasicSuite();
  if (strings == nullptr || AdmDialogSuite() == nullptr) return;

  std::int32_t messageIndex = 0;
  for (std::int32_t pair = 1;; ++pair) {
    const std::int32_t codeIndex = 2 * pair - 1;
    // Cleared on each pass, so text from the previous pair can't be compared again. Past the last
    // valid index it stays empty, which ends the loop.
    char codeText[kTextBufferSize] = {};
    if (codeIndex <= kLastListIndex) {
      strings->GetIndexString(message.plugin, kErrorStringList, codeIndex, codeText,
                              kTextBufferSize - 1);
    }
    codeText[kTextBufferSize - 1] = 0;
    if (codeText[0] == 0) {
      // If pair 4 is empty, this gives index 6, the message of pair 3, so the last pair also
      // serves codes the list doesn't name.
      messageIndex = 2 * pair - 2;  // the list has ended: the last pair's message
      break;
    }
    if (CodeTextValue(codeText) == code) {
      // A match in pair 3, whose code text is at index 5, takes the message at index 6.
      messageIndex = 2 * pair;
      break;
    }
  }

  char text[kTextBufferSize] = {};
  if (strings->GetIndexString(message.plugin, kErrorStringList, messageIndex, text,
                              kTextBufferSize) != platform::kNoError) {
    return;
  }
  text[kTextBufferSize - 1] = 0;
  ShowErrorDialog(message, text);
}

}  // namespace zelta
