#pragma once
// The runtime model of a dialog the host runs: the objects behind the opaque dialog, item,
// list, entry and notifier references the plug-in is handed. Objects are owned by their
// dialog and keep their addresses for its whole life, so references stay valid while it is
// open. Only the host creates them (BuildDialog, InsertEntry).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/item_kind.h"
#include "platform/dialog_types.h"
#include "platform/host_types.h"

namespace zelta::host {

// In dialog units, right and bottom exclusive.
struct ItemRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The id of template items without one of their own.
inline constexpr std::int32_t kNoItemId = -1;

}  // namespace zelta::host

namespace platform {

struct EntryObject {
  ListObject* list = nullptr;
  std::int32_t id = 0;
  std::string text;
  bool selected = false;
};

// The entries of a popup, in insertion order.
struct ListObject {
  ItemObject* item = nullptr;
  std::vector<std::unique_ptr<EntryObject>> entries;
};

struct ItemObject {
  DialogObject* dialog = nullptr;
  std::int32_t id = zelta::host::kNoItemId;
  zelta::host::ItemKind kind = zelta::host::ItemKind::kOther;
  std::uint32_t style = 0;
  zelta::host::ItemRect rect;
  std::string text;
  bool checked = false;
  bool enabled = true;
  ItemNotifyProc notifyProc = nullptr;
  std::unique_ptr<ListObject> list;  // combo boxes only
};

struct DialogObject {
  std::string name;  // the name the plug-in runs it under
  std::int32_t resourceId = 0;
  std::string title;
  PluginRef plugin = nullptr;
  void* userData = nullptr;
  std::vector<std::unique_ptr<ItemObject>> items;  // template order
  std::optional<std::int32_t> closedWith;          // the closing item's id, once closed
};

// Lives for one notification: the item it is about.
struct NotifierObject {
  ItemObject* item = nullptr;
};

}  // namespace platform

namespace zelta::host {

using platform::DialogObject;
using platform::EntryObject;
using platform::ItemObject;
using platform::ListObject;
using platform::NotifierObject;

// The first item with this id, or nullptr.
ItemObject* FindItemById(DialogObject& dialog, std::int32_t id);
const ItemObject* FindItemById(const DialogObject& dialog, std::int32_t id);

// A new empty entry (id 0, no text, not selected) at index 0 .. entry count; nullptr for any
// other index.
EntryObject* InsertEntry(ListObject& list, std::int32_t index);

// Selecting an entry deselects the others: a popup shows one choice.
void SelectEntry(EntryObject& entry, bool select);

// The first selected entry, or nullptr.
EntryObject* SelectedEntry(ListObject& list);

// Closes the dialog with this item id; a dialog closes only once, the first id stays.
void CloseDialog(DialogObject& dialog, std::int32_t itemId);

}  // namespace zelta::host
