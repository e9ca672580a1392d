/*
 * Runs modal dialogs with a script in the user's place. RunModal builds the dialog, puts it on the
 * open stack, lets the plug-in initialise it, then either renders it for inspection or presents it
 * and plays its actions. Each action may notify an item, whose procedure can call back into the
 * host; the Find methods resolve the references it uses against the two stacks. Problems are
 * collected as reports and also go to a sink if one is set.
 */
#include "host/dialogs/dialog_manager.h"

#include <cstdio>
#include <utility>

#include "host/dialogs/action_player.h"
#include "host/dialogs/default_handling.h"
#include "host/dialogs/dialog_builder.h"
#include "host/dialogs/dialog_text.h"

namespace zelta::host {
namespace {

void WriteTo(std::FILE* stream, std::string_view text) {
  // A string_view need not end in NUL, so its length is passed; the flush keeps the text in order
  // with other output.
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string HexCode(platform::HostError code) {
  char text[16];
  // The cast to an unsigned 32-bit value makes a negative code print as eight digits: -1 gives
  // 0xFFFFFFFF. With the NUL that is 11 characters, so 16 are enough.
  std::snprintf(text, sizeof text, "0x%08X",
                static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  return text;
}

// Keeps an object on one of the manager's stacks for as long as it is in use.
template <typename Object>
class StackEntry {
 public:
  StackEntry(std::vector<Object*>& stack, Object* object) : stack_(stack) {
    stack_.push_back(object);
  }
  // Removes whatever is last, so entries must end in the reverse of the order they began, as
  // nested scopes do.
  ~StackEntry() { stack_.pop_back(); }
  StackEntry(const StackEntry&) = delete;
  StackEntry& operator=(const StackEntry&) = delete;

 private:
  std::vector<Object*>& stack_;
};

}  // namespace

std::string DescribeReport(const DialogReport& report) {
  return "\"" + report.dialogName + "\": " + report.message;
}

DialogManager& DialogManager::Instance() {
  static DialogManager manager;
  return manager;
}

void DialogManager::WriteStandardOutput(std::string_view text) const {
  if (standardOutput_) {
    standardOutput_(text);
  } else {
    WriteTo(stdout, text);
  }
}

void DialogManager::WriteErrorOutput(std::string_view text) const {
  if (errorOutput_) {
    errorOutput_(text);
  } else {
    WriteTo(stderr, text);
  }
}

void DialogManager::SetPresentation(const std::string& dialogName, Presentation presentation) {
  presentations_[dialogName] = presentation;
}

Presentation DialogManager::PresentationOf(const std::string& dialogName) const {
  const auto found = presentations_.find(dialogName);
  // A presentation set for the name wins over the built-in default.
  return found != presentations_.end() ? found->second : DefaultPresentation(dialogName);
}

// Answers 0 when the dialog could not be run, else the id it was closed with.
std::int32_t DialogManager::RunModal(const ModalRequest& request) {
  if (request.dialogTemplate == nullptr) {
    Report(request.name, "there is no dialog template");
    return 0;
  }
  std::unique_ptr<DialogObject> dialog = BuildDialog(*request.dialogTemplate);
  dialog->name = request.name;
  dialog->resourceId = request.resourceId;
  dialog->plugin = request.plugin;
  dialog->userData = request.userData;
  // Must follow the dialog's declaration, so that the pointer leaves the stack before the object
  // is freed, and precede init, because references to the dialog and its items resolve only while
  // it is on the stack.
  const StackEntry<DialogObject> open(open_, dialog.get());

  if (request.init != nullptr) {
    if (const platform::HostError code = request.init(dialog.get())) {
      Report(request.name, "its initialisation answered " + HexCode(code) + "; not shown");
      return 0;
    }
  }
  // Tested after init, so the rendering shows what the plug-in filled in. An inspected dialog is
  // neither presented nor played and answers Cancel.
  if (scripts_.IsInspected(request.name)) {
    WriteStandardOutput(RenderDialog(*dialog));
    return platform::kDialogCancel;
  }
  Present(*dialog);
  PlayScript(*dialog);
  return dialog->closedWith.value_or(platform::kDialogCancel);
}

void DialogManager::Present(const DialogObject& dialog) const {
  switch (PresentationOf(dialog.name)) {
    case Presentation::kNone: return;
    case Presentation::kStaticTextsToStandardOutput:
      WriteStandardOutput(StaticTexts(dialog));
      return;
    case Presentation::kStaticTextsToErrorOutput: WriteErrorOutput(StaticTexts(dialog)); return;
  }
}

void DialogManager::PlayScript(DialogObject& dialog) {
  // A vector of its own, so changes to the scripts during a notification do not disturb the loop.
  const std::vector<UserAction> actions = scripts_.ActionsFor(dialog.name);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Tested before each action: if the second of three closes the dialog with 1, the third is not
    // played but named in a report.
    if (dialog.closedWith) {
      std::string unplayed;
      for (std::size_t j = i; j < actions.size(); ++j) {
        unplayed += (j == i ? "" : ", ") + DescribeUserAction(actions[j]);
      }
      Report(dialog.name, "closed with " + std::to_string(*dialog.closedWith) +
                              " before these actions: " + unplayed);
      return;
    }
    if (!Play(dialog, actions[i])) return;
  }
  if (dialog.closedWith) return;
  // Like a user who has done what he came for and confirms.
  if (!Play(dialog, Click(platform::kDialogOk))) return;
  // Reached when a notify procedure kept the click to itself or the default handling had nothing
  // to close.
  if (!dialog.closedWith) {
    Report(dialog.name, "pressing OK did not close it; closed with Cancel");
    CloseDialog(dialog, platform::kDialogCancel);
  }
}

bool DialogManager::Play(DialogObject& dialog, const UserAction& action) {
  const auto refusal = PlayUserAction(dialog, action, [this](ItemObject& item) { Notify(item); });
  if (!refusal) return true;
  Report(dialog.name, "cannot " + DescribeUserAction(action) + ": " + *refusal);
  // One refused action ends the whole script: later ones were written for a state that was not
  // reached. Cancel closes the dialog, and false tells PlayScript to stop.
  CloseDialog(dialog, platform::kDialogCancel);
  return false;
}

void DialogManager::Notify(ItemObject& item) {
  // The notifier lives in this call's frame, so a reference to it resolves only until the
  // procedure returns. A notification raised inside another adds a second entry above the first.
  NotifierObject notifier{&item};
  const StackEntry<NotifierObject> live(notifiers_, &notifier);
  if (item.notifyProc != nullptr) {
    // A procedure replaces the default handling, so the dialog does not close on OK or Cancel
    // unless the procedure sees to it.
    item.notifyProc(&item, &notifier);
  } else {
    DefaultHandling(item);
  }
}

void DialogManager::Report(std::string dialogName, std::string message) {
  reports_.push_back({std::move(dialogName), std::move(message)});
  // The report is stored before the sink hears of it, so it is kept even if the sink throws.
  if (reportSink_) reportSink_(reports_.back());
}

// Like the other Find methods, it only compares addresses and never dereferences the reference
// given, so a null or unknown one yields null.
DialogObject* DialogManager::FindDialog(platform::DialogRef dialog) const {
  for (DialogObject* open : open_) {
    if (open == dialog) return open;
  }
  return nullptr;
}

ItemObject* DialogManager::FindItem(platform::ItemRef item) const {
  for (const DialogObject* open : open_) {
    for (const auto& candidate : open->items) {
      if (candidate.get() == item) return candidate.get();
    }
  }
  return nullptr;
}

ListObject* DialogManager::FindList(platform::ListRef list) const {
  for (const DialogObject* open : open_) {
    for (const auto& item : open->items) {
      if (item->list != nullptr && item->list.get() == list) return item->list.get();
    }
  }
  return nullptr;
}

EntryObject* DialogManager::FindEntry(platform::EntryRef entry) const {
  for (const DialogObject* open : open_) {
    for (const auto& item : open->items) {
      // Only combo boxes have a list, and the loop below would dereference a null one.
      if (item->list == nullptr) continue;
      for (const auto& candidate : item->list->entries) {
        if (candidate.get() == entry) return candidate.get();
      }
    }
  }
  return nullptr;
}

NotifierObject* DialogManager::FindNotifier(platform::NotifierRef notifier) const {
  for (NotifierObject* live : notifiers_) {
    if (live == notifier) return live;
  }
  return nullptr;
}

// The open dialogs and live notifiers are left alone, since calls still running will pop their own
// entries. The output and report sinks stay as well.
void DialogManager::Reset() {
  scripts_.Clear();
  resources_.Clear();
  presentations_.clear();
  reports_.clear();
}

}  // namespace zelta::host
