/*
 * Maps a template item's window class to the kind the dialog model works with. ClassifyItem takes
 * either a numeric atom or a class name; names are first translated to atoms, so both forms end in
 * KindOfAtom and give the same kind. Only buttons need their style as well, because one window
 * class covers push buttons, check boxes, radio buttons and group boxes.
 */
#include "host/dialogs/item_kind.h"

#include <cctype>
#include <string>
#include <variant>

namespace zelta::host {
namespace {

constexpr std::uint32_t kButtonTypeMask = 0x0F;

// Button types (BS_*) in the low four bits of a button's style.
ItemKind ButtonKind(std::uint32_t style) {
  // The mask drops the unrelated style bits: 0x50010003 leaves 0x3, a check box. The type is a
  // number and not a set of flags, so it has to be compared whole; 0x9 is a radio button, although
  // it contains the bit of 0x1.
  switch (style & kButtonTypeMask) {
    case 0x0:  // push button
    case 0xA:  // push box
    case 0xB:  // owner-drawn
      return ItemKind::kPushButton;
    case 0x1: return ItemKind::kDefaultPushButton;
    case 0x2:  // check box
    case 0x3:  // auto check box
    case 0x5:  // three-state
    case 0x6:  // auto three-state
      return ItemKind::kCheckBox;
    case 0x4:  // radio button
    case 0x9:  // auto radio button
      return ItemKind::kRadioButton;
    case 0x7: return ItemKind::kGroupBox;
    default: return ItemKind::kOther;
  }
}

ItemKind KindOfAtom(std::uint16_t atom, std::uint32_t style) {
  switch (atom) {
    case kButtonClass: return ButtonKind(style);
    case kEditClass: return ItemKind::kEditText;
    case kStaticClass: return ItemKind::kStaticText;
    case kListBoxClass: return ItemKind::kListBox;
    case kComboBoxClass: return ItemKind::kComboBox;
    // Scroll bars arrive here too, by atom or by name, since they have no kind of their own.
    default: return ItemKind::kOther;
  }
}

// Ignores case by raising only the first argument to upper case, so the expected name must already
// be upper case. "Button" matches "BUTTON".
bool SameClassName(const std::string& name, std::string_view expected) {
  if (name.size() != expected.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 0x7F can have.
    if (std::toupper(static_cast<unsigned char>(name[i])) != expected[i]) return false;
  }
  return true;
}

// Templates may also name the predefined classes by their window class names.
ItemKind KindOfClassName(const std::string& name, std::uint32_t style) {
  const struct {
    std::string_view name;
    std::uint16_t atom;
  } classes[] = {{"BUTTON", kButtonClass},       {"EDIT", kEditClass},
                 {"STATIC", kStaticClass},       {"LISTBOX", kListBoxClass},
                 {"SCROLLBAR", kScrollBarClass}, {"COMBOBOX", kComboBoxClass}};
  for (const auto& known : classes) {
    if (SameClassName(name, known.name)) return KindOfAtom(known.atom, style);
  }
  return ItemKind::kOther;
}

}  // namespace

ItemKind ClassifyItem(const DialogItem& item) {
  if (const auto* atom = std::get_if<std::uint16_t>(&item.windowClass)) {
    return KindOfAtom(*atom, item.style);
  }
  if (const auto* name = std::get_if<std::string>(&item.windowClass)) {
    return KindOfClassName(*name, item.style);
  }
  // Reached when the class holds neither an atom nor a name.
  return ItemKind::kOther;
}

bool IsPushButton(ItemKind kind) {
  return kind == ItemKind::kPushButton || kind == ItemKind::kDefaultPushButton;
}

std::string_view ItemKindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kPushButton: return "push button";
    case ItemKind::kDefaultPushButton: return "default push button";
    case ItemKind::kCheckBox: return "check box";
    case ItemKind::kRadioButton: return "radio button";
    case ItemKind::kGroupBox: return "group box";
    case ItemKind::kStaticText: return "static text";
    case ItemKind::kComboBox: return "combo box";
    case ItemKind::kEditText: return "edit text";
    case ItemKind::kListBox: return "list box";
    case ItemKind::kOther: break;
  }
  return "control";
}

}  // namespace zelta::host
