/*
 * Turns a parsed template into a tree of runtime objects. The dialog owns its items and a combo
 * box item owns its list, while plain pointers lead back from list to item and from item to
 * dialog.
 */
#include "host/dialogs/dialog_builder.h"

#include <string>
#include <variant>

namespace zelta::host {
namespace {

constexpr std::uint32_t kDisabledStyle = 0x08000000;  // WS_DISABLED
constexpr std::uint16_t kTemplateNoId = 0xFFFF;

std::int32_t RuntimeId(std::uint16_t templateId) {
  // Only 0xFFFF means that the item has no id; other values are widened without a sign, so 0xFFFE
  // becomes 65534.
  return templateId == kTemplateNoId ? kNoItemId : templateId;
}

ItemRect RectOf(const DialogItem& item) {
  const std::int32_t left = item.x;
  const std::int32_t top = item.y;
  // The template gives sizes, the runtime rectangle edges: x 10 with width 50 gives left 10 and
  // right 60.
  return {left, top, left + item.width, top + item.height};
}

// An ordinal title names an image resource: the item shows no text.
std::string TextOf(const TemplateName& title) {
  if (const auto* text = std::get_if<std::string>(&title)) return *text;
  return {};
}

}  // namespace

std::unique_ptr<DialogObject> BuildDialog(const DialogTemplate& dialogTemplate) {
  auto dialog = std::make_unique<DialogObject>();
  dialog->title = dialogTemplate.title;
  dialog->items.reserve(dialogTemplate.items.size());
  for (const DialogItem& templateItem : dialogTemplate.items) {
    auto item = std::make_unique<ItemObject>();
    item->dialog = dialog.get();
    item->id = RuntimeId(templateItem.id);
    item->kind = ClassifyItem(templateItem);
    item->style = templateItem.style;
    item->rect = RectOf(templateItem);
    item->text = TextOf(templateItem.title);
    item->enabled = (templateItem.style & kDisabledStyle) == 0;
    if (item->kind == ItemKind::kComboBox) {
      item->list = std::make_unique<ListObject>();
      // The back pointer stays good after the push_back below, which moves the owning pointer and
      // not the item. Other kinds keep a null list, which is how a popup is told from the rest.
      item->list->item = item.get();
    }
    dialog->items.push_back(std::move(item));
  }
  return dialog;
}

}  // namespace zelta::host
