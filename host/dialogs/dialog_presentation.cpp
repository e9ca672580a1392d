/*
 * Chooses the output for a dialog by its exact name and joins its static texts into lines ordered
 * by position.
 */
#include "host/dialogs/dialog_presentation.h"

#include <algorithm>
#include <vector>

#include "host/dialogs/dialog_text.h"

namespace zelta::host {

Presentation DefaultPresentation(std::string_view dialogName) {
  if (dialogName == kErrorDialogName) return Presentation::kStaticTextsToErrorOutput;
  if (dialogName == kAboutDialogName) return Presentation::kStaticTextsToStandardOutput;
  return Presentation::kNone;
}

std::string StaticTexts(const DialogObject& dialog) {
  std::vector<const ItemObject*> texts;
  for (const auto& item : dialog.items) {
    if (item->kind == ItemKind::kStaticText) texts.push_back(item.get());
  }
  // Compares top edges first, then left edges; the stable sort keeps template order for items that
  // share both. Tops must be equal to count as one row: a text at top 11 follows one at top 10
  // even if it lies further left.
  std::stable_sort(texts.begin(), texts.end(), [](const ItemObject* a, const ItemObject* b) {
    if (a->rect.top != b->rect.top) return a->rect.top < b->rect.top;
    return a->rect.left < b->rect.left;
  });
  std::string shown;
  for (const ItemObject* item : texts) {
    // A control draws no trailing blanks; a line ends where its text does.
    std::string text = DisplayText(*item);
    // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased and an empty line remains.
    text.erase(text.find_last_not_of(" \t") + 1);
    shown += text + "\n";
  }
  return shown;
}

}  // namespace zelta::host
