/*
 * Supplies the dialog templates that the tests build and run, from two sources. One loads a
 * template by id out of the compiled resource file; the other assembles one in memory from items
 * and style constants. The functions keep no state between calls, so a test may alter the template
 * or item it gets.
 */
#pragma once
// Dialog templates for the dialog manager's tests: the plug-in's own, read from its compiled
// resources, and small ones made up for a case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/dialogs/plugin_resource_cache.h"
#include "host/resources/dialog_template.h"
#include "host/resources/plugin_resources.h"

namespace zelta::host::testing {

inline constexpr std::uint32_t kChildVisible = 0x50000000;
// In the button styles the low four bits tell the kinds apart (0, 1, 3, 9 and 7), so adding
// kDisabled leaves the kind alone.
inline constexpr std::uint32_t kPushButtonStyle = kChildVisible | 0x00010000;
inline constexpr std::uint32_t kDefaultButtonStyle = kPushButtonStyle | 0x1;
inline constexpr std::uint32_t kCheckBoxStyle = kChildVisible | 0x00010003;
inline constexpr std::uint32_t kRadioStyle = kChildVisible | 0x00030009;
inline constexpr std::uint32_t kGroupBoxStyle = kChildVisible | 0x7;
inline constexpr std::uint32_t kStaticStyle = kChildVisible | 0x00020000;
inline constexpr std::uint32_t kPopupStyle = kChildVisible | 0x00210003;
inline constexpr std::uint32_t kDisabled = 0x08000000;

// The plug-in's dialog template with this id, from its compiled resources.
inline DialogTemplate PluginDialogTemplate(std::uint16_t id) {
  const auto resources = OpenResFile(Utf8Path(ZELTA_COMPILED_RESOURCES_FILE));
  auto dialogTemplate = LoadDialogTemplate(*resources, id);
  // A missing id throws, which fails the test instead of reading an empty optional.
  if (!dialogTemplate) throw std::runtime_error("no dialog " + std::to_string(id));
  return *dialogTemplate;
}

// Takes a size, not right and bottom edges. The class goes in as a number; a test that needs a
// class name or a numeric title overwrites the field afterwards.
inline DialogItem TemplateItem(std::uint16_t id, std::uint16_t windowClass, std::uint32_t style,
                               std::int16_t x, std::int16_t y, std::int16_t width,
                               std::int16_t height, std::string text) {
  DialogItem item;
  item.id = id;
  item.windowClass = windowClass;
  item.style = style;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.title = std::move(text);
  return item;
}

inline DialogTemplate MadeUpTemplate(std::string title, std::vector<DialogItem> items) {
  DialogTemplate dialogTemplate;
  dialogTemplate.title = std::move(title);
  dialogTemplate.items = std::move(items);
  return dialogTemplate;
}

}  // namespace zelta::host::testing
