/*
 * Announces the About menu item and the export format to the host. Each function copies its
 * constant text into a local array, because the conversion to a length-prefixed string overwrites
 * its input, and then passes a registration record to the matching suite.
 */
#include "plugin/shell/registration.h"

#include <cstring>

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"
#include "plugin/shell/length_prefixed.h"
#include "plugin/shell/plugin_globals.h"

namespace zelta {

platform::HostError RegisterAboutMenuItem(const platform::MessageHeader& message) {
  const platform::MenuSuite* menu = MenuSuite();
  PluginGlobals* globals = Globals();
  if (menu == nullptr || globals == nullptr) return platform::kBadParameterError;

  char text[28];
  // 27 characters and the NUL make 28 bytes. The check compares with its own copy of the text, so
  // a change to kAboutMenuItemText must be repeated here.
  static_assert(sizeof(text) == sizeof("About Vectors on the Web..."));
  std::memcpy(text, kAboutMenuItemText, sizeof(text));
  const unsigned char* itemText = ToLengthPrefixed(text);

  const platform::MenuRegistration registration{platform::kAboutMenuGroup, itemText};
  return menu->AddMenuItem(message.plugin, text, &registration, 0, &globals->aboutMenuItem);
}

platform::HostError RegisterFileFormat(const platform::MessageHeader& message) {
  const platform::FileFormatSuite* formats = FileFormatSuite();
  if (formats == nullptr) return platform::kBadParameterError;

  char title[32] = {};
  // Copies at most 31 characters into the zeroed array, so a NUL always remains for the conversion
  // to find.
  std::strncpy(title, kFormatTitle, sizeof(title) - 1);
  const unsigned char* titleText = ToLengthPrefixed(title);

  const platform::FileFormatRegistration registration{0, titleText, 0, kFormatExtension};
  platform::FileFormatHandle handle = nullptr;
  return formats->AddFileFormat(message.plugin, kFormatName, &registration,
                                platform::kFileFormatOptions, &handle);
}

}  // namespace zelta
