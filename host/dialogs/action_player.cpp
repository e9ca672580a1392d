/*
 * Turns one scripted action into a state change followed by a notification. The item is found and
 * checked first, then the action's kind selects a click, a check box setting or a popup choice,
 * and each refusal returns its reason before state is touched.
 */
#include "host/dialogs/action_player.h"

#include <variant>

#include "host/dialogs/dialog_text.h"
#include "host/dialogs/radio_groups.h"

namespace zelta::host {
namespace {

// The first match in list order wins, so of two entries with the same text the later one can be
// reached only by id. An action holding neither text nor id matches nothing.
EntryObject* FindEntry(ListObject& list, const UserAction& action) {
  for (const auto& entry : list.entries) {
    if (const auto* text = std::get_if<std::string>(&action.entry)) {
      if (entry->text == *text) return entry.get();
    } else if (const auto* id = std::get_if<std::int32_t>(&action.entry)) {
      if (entry->id == *id) return entry.get();
    }
  }
  return nullptr;
}

std::string DescribeEntry(const UserAction& action) {
  if (const auto* text = std::get_if<std::string>(&action.entry)) return "\"" + *text + "\"";
  if (const auto* id = std::get_if<std::int32_t>(&action.entry)) return "#" + std::to_string(*id);
  return "(none)";
}

void ApplyClick(DialogObject& dialog, ItemObject& item) {
  if (item.kind == ItemKind::kCheckBox) {
    item.checked = !item.checked;
  } else if (item.kind == ItemKind::kRadioButton) {
    CheckRadioInGroup(dialog, item);
  }
}

}  // namespace

std::optional<std::string> PlayUserAction(DialogObject& dialog, const UserAction& action,
                                          const NotifyItem& notify) {
  ItemObject* item = FindItemById(dialog, action.itemId);
  if (item == nullptr) return "there is no item " + std::to_string(action.itemId);
  if (!item->enabled) return DescribeItem(*item) + " is disabled";

  if (action.kind == UserAction::Kind::kClick) {
    // Kinds other than check boxes and radio buttons change no state here, but are still notified
    // below.
    ApplyClick(dialog, *item);
  } else if (action.kind == UserAction::Kind::kSetCheck) {
    if (item->kind != ItemKind::kCheckBox) return DescribeItem(*item) + " is not a check box";
    if (item->checked == action.checked) return std::nullopt;  // nothing to click
    // The states are known to differ here, so a single toggle gives exactly the one asked for.
    ApplyClick(dialog, *item);
  } else {
    if (item->list == nullptr) return DescribeItem(*item) + " is not a popup";
    EntryObject* entry = FindEntry(*item->list, action);
    if (entry == nullptr) {
      return DescribeItem(*item) + " has no entry " + DescribeEntry(action);
    }
    SelectEntry(*entry, true);
  }
  // Comes last so that the notification finds the new state already in place.
  notify(*item);
  return std::nullopt;
}

}  // namespace zelta::host
