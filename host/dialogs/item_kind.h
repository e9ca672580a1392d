#pragma once
// What kind of control a dialog template item is, as far as the host's dialog model cares:
// the kind decides how a click changes the control's state and how it is shown.
#include <cstdint>
#include <string_view>

#include "host/resources/dialog_template.h"

namespace zelta::host {

enum class ItemKind {
  kPushButton,
  kDefaultPushButton,
  kCheckBox,
  kRadioButton,
  kGroupBox,
  kStaticText,
  kComboBox,
  kEditText,
  kListBox,
  kOther,
};

// From the item's window class (predefined atom or class name) and, for buttons, the low
// four bits of its style.
ItemKind ClassifyItem(const DialogItem& item);

bool IsPushButton(ItemKind kind);

// "push button", "check box", ... for the dialog's text view and for messages.
std::string_view ItemKindName(ItemKind kind);

}  // namespace zelta::host
