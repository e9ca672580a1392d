// Parser of classic dialog templates (RT_DIALOG, DLGTEMPLATE and DLGITEMTEMPLATE; the
// extended form is refused). Texts are converted to UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace zelta::host {

// A menu, window class or item title: none, 0xFFFF + ordinal, or a string.
using TemplateName = std::variant<std::monostate, std::uint16_t, std::string>;

// Predefined item classes, stored as 0xFFFF + atom.
inline constexpr std::uint16_t kButtonClass = 0x0080;
inline constexpr std::uint16_t kEditClass = 0x0081;
inline constexpr std::uint16_t kStaticClass = 0x0082;
inline constexpr std::uint16_t kListBoxClass = 0x0083;
inline constexpr std::uint16_t kScrollBarClass = 0x0084;
inline constexpr std::uint16_t kComboBoxClass = 0x0085;

inline constexpr std::uint32_t kDialogSetFontStyle = 0x40;  // DS_SETFONT

struct DialogItem {
  std::uint32_t style = 0;
  std::uint32_t extendedStyle = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint16_t id = 0;  // 0xFFFF for items without an id of their own (-1)
  TemplateName windowClass;
  TemplateName title;
  std::vector<std::uint8_t> creationData;  // the bytes after the size word
};

struct DialogFont {
  std::uint16_t pointSize = 0;
  std::string name;
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t extendedStyle = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  TemplateName menu;
  TemplateName windowClass;
  std::string title;
  std::optional<DialogFont> font;  // present exactly when the style has DS_SETFONT
  std::vector<DialogItem> items;
};

// Throws ResourceError when the template is truncated, extended or inconsistent.
DialogTemplate ParseDialogTemplate(std::span<const std::uint8_t> bytes);

}  // namespace zelta::host
