/*
 * Looks up and changes a dialog's items and popup entries by walking vectors in stored order, so
 * the first match wins.
 */
#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

ItemObject* FindItemById(DialogObject& dialog, std::int32_t id) {
  for (const auto& item : dialog.items) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

const ItemObject* FindItemById(const DialogObject& dialog, std::int32_t id) {
  for (const auto& item : dialog.items) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

EntryObject* InsertEntry(ListObject& list, std::int32_t index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. With 3 entries, 0
  // to 3 pass and 3 appends.
  if (index < 0 || static_cast<std::size_t>(index) > list.entries.size()) return nullptr;
  auto entry = std::make_unique<EntryObject>();
  entry->list = &list;
  EntryObject* inserted = entry.get();
  list.entries.insert(list.entries.begin() + index, std::move(entry));
  return inserted;
}

void SelectEntry(EntryObject& entry, bool select) {
  if (select && entry.list != nullptr) {
    // Clearing includes this entry, so its own flag must be set afterwards.
    for (const auto& other : entry.list->entries) other->selected = false;
  }
  entry.selected = select;
}

EntryObject* SelectedEntry(ListObject& list) {
  for (const auto& entry : list.entries) {
    if (entry->selected) return entry.get();
  }
  return nullptr;
}

void CloseDialog(DialogObject& dialog, std::int32_t itemId) {
  // Testing the optional, not its value, lets 0 count as a closing id.
  if (!dialog.closedWith) dialog.closedWith = itemId;
}

}  // namespace zelta::host
