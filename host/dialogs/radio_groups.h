#pragma once
// Radio buttons exclude each other within the group box that encloses them: the innermost
// group box whose rectangle contains the button's rectangle. Radio buttons outside every
// group box form one group of their own.
#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

// Edges may touch.
bool RectContains(const ItemRect& outer, const ItemRect& inner);

// The innermost group box of the dialog containing the item, or nullptr.
const ItemObject* EnclosingGroupBox(const DialogObject& dialog, const ItemObject& item);

// Checks the radio button and unchecks every other radio button of its group.
void CheckRadioInGroup(DialogObject& dialog, ItemObject& radio);

}  // namespace zelta::host
