/*
 * Finds the static text that labels a control by comparing rectangles alone, in one pass over the
 * dialog's items.
 */
#include "host/dialogs/item_label.h"

namespace zelta::host {

const ItemObject* LabelBeside(const DialogObject& dialog, const ItemObject& item) {
  const ItemObject* label = nullptr;
  for (const auto& candidate : dialog.items) {
    if (candidate->kind != ItemKind::kStaticText || candidate.get() == &item) continue;
    const ItemRect& rect = candidate->rect;
    // Twice the middle, so that odd heights need no rounding.
    const std::int64_t middle2 = std::int64_t{rect.top} + rect.bottom;
    // For an item from 20 to 34, a text from 22 to 31 has a doubled middle of 53, within 40 to 67.
    const bool sameLine = middle2 >= 2 * std::int64_t{item.rect.top} && middle2 < 2 * std::int64_t{item.rect.bottom};
    if (!sameLine || rect.right > item.rect.left) continue;
    // The largest right edge is the nearest; on a tie the earlier item in the template stays.
    if (label == nullptr || rect.right > label->rect.right) label = candidate.get();
  }
  return label;
}

}  // namespace zelta::host
