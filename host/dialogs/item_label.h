#pragma once
// The label a dialog puts beside a control that shows no text of its own, such as a popup:
// the static text item to its left on the same line ("Compression:" beside its popup).
#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

// The nearest static text that ends at or before the item's left edge and whose vertical
// middle lies within the item's height; nullptr when there is none.
const ItemObject* LabelBeside(const DialogObject& dialog, const ItemObject& item);

}  // namespace zelta::host
