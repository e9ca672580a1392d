/*
 * Turns dialog items into readable text. DisplayText resolves the "&" markers first, and both
 * DescribeItem and RenderDialog quote its result, so messages and the text view name an item
 * alike. RenderDialog borrows a neighbouring label for a combo box with no text of its own.
 */
#include "host/dialogs/dialog_text.h"

#include "host/dialogs/item_label.h"

namespace zelta::host {
namespace {

constexpr std::uint32_t kStaticNoPrefixStyle = 0x80;  // SS_NOPREFIX

// Escapes quotes, backslashes and line breaks, so a text with a newline still takes one line of
// the view and its end stays recognisable.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

bool ShowsState(ItemKind kind) {
  return kind == ItemKind::kCheckBox || kind == ItemKind::kRadioButton;
}

}  // namespace

std::string DisplayText(const ItemObject& item) {
  if (item.kind == ItemKind::kStaticText && (item.style & kStaticNoPrefixStyle) != 0) {
    return item.text;
  }
  // "Save && E&xit" becomes "Save & Exit". Pairs are taken from the left, so "&&&x" gives "&x",
  // and a lone "&" at the end is dropped.
  std::string shown;
  for (std::size_t i = 0; i < item.text.size(); ++i) {
    if (item.text[i] == '&') {
      if (i + 1 < item.text.size() && item.text[i + 1] == '&') {
        shown += '&';
        // Skips the second "&" of the pair, which would otherwise be read as a marker of its own.
        ++i;
      }
      continue;
    }
    shown += item.text[i];
  }
  return shown;
}

std::string DescribeItem(const ItemObject& item) {
  std::string text =
      "item " + std::to_string(item.id) + " (" + std::string(ItemKindName(item.kind));
  const std::string shown = DisplayText(item);
  if (!shown.empty()) text += " " + Quoted(shown);
  return text + ")";
}

std::string RenderDialog(const DialogObject& dialog) {
  std::string view = "dialog " + Quoted(dialog.title) + "\n";
  for (const auto& item : dialog.items) {
    std::string shown = DisplayText(*item);
    // Only the view uses the label; DescribeItem leaves out the text of such a combo box.
    if (shown.empty() && item->kind == ItemKind::kComboBox) {
      if (const ItemObject* label = LabelBeside(dialog, *item)) shown = DisplayText(*label);
    }
    view += "  " + std::to_string(item->id) + " " + std::string(ItemKindName(item->kind)) + " " +
            Quoted(shown);
    if (ShowsState(item->kind)) view += item->checked ? " checked" : " unchecked";
    if (!item->enabled) view += " disabled";
    view += "\n";
    // Items without a list end here; the entry lines below belong to popups.
    if (item->list == nullptr) continue;
    for (const auto& entry : item->list->entries) {
      view += entry->selected ? "      * " : "        ";
      view += std::to_string(entry->id) + " " + Quoted(entry->text) + "\n";
    }
  }
  return view;
}

}  // namespace zelta::host
