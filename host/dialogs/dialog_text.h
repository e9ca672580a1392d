#pragma once
// Texts of a dialog as a person would read them: the text view of its current state and the
// descriptions of items used in messages.
#include <string>
#include <string_view>

#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

// An item text as the control shows it: a single "&" marks the next character as the
// keyboard mnemonic and is not shown, "&&" shows one "&". Static texts with SS_NOPREFIX show
// every "&".
std::string DisplayText(const ItemObject& item);

// item 1006 (check box "Export Gradient Meshes")
std::string DescribeItem(const ItemObject& item);

// The dialog's title, then every item in template order, one per line:
//   dialog "Zelta Writer"
//     1006 check box "Export Gradient Meshes" checked
//     1004 combo box "Compression:" disabled
//       * 45 "Medium-High"
//         60 "Medium"
// Check boxes and radio buttons show "checked" or "unchecked", disabled items "disabled",
// popups the label beside them (item_label.h) in place of their empty text, and their
// entries with "*" before the selected one.
std::string RenderDialog(const DialogObject& dialog);

}  // namespace zelta::host
