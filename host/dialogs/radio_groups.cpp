/*
 * Derives radio button groups from geometry: the smallest group box around a button identifies its
 * group, and checking one button clears the rest of that group.
 */
#include "host/dialogs/radio_groups.h"

#include <cstdint>

namespace zelta::host {
namespace {

std::int64_t Area(const ItemRect& rect) {
  // One factor is widened first, so the product of two large sides is computed in 64 bits.
  return static_cast<std::int64_t>(rect.right - rect.left) * (rect.bottom - rect.top);
}

}  // namespace

bool RectContains(const ItemRect& outer, const ItemRect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

const ItemObject* EnclosingGroupBox(const DialogObject& dialog, const ItemObject& item) {
  const ItemObject* innermost = nullptr;
  for (const auto& candidate : dialog.items) {
    if (candidate.get() == &item || candidate->kind != ItemKind::kGroupBox) continue;
    if (!RectContains(candidate->rect, item.rect)) continue;
    // Of nested boxes with areas 20000 and 3200 the second wins; equal areas keep the earlier
    // item.
    if (innermost == nullptr || Area(candidate->rect) < Area(innermost->rect)) {
      innermost = candidate.get();
    }
  }
  return innermost;
}

void CheckRadioInGroup(DialogObject& dialog, ItemObject& radio) {
  const ItemObject* group = EnclosingGroupBox(dialog, radio);
  for (const auto& other : dialog.items) {
    if (other.get() == &radio || other->kind != ItemKind::kRadioButton) continue;
    // Groups are compared by address, and nullptr equals nullptr, which joins the buttons outside
    // every box.
    if (EnclosingGroupBox(dialog, *other) == group) other->checked = false;
  }
  radio.checked = true;
}

}  // namespace zelta::host
