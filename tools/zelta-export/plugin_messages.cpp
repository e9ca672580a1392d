/*
 * Each Send function fills one message structure and passes it to PluginInstance::Send, whose
 * HostError goes back to the caller unexamined. SendExport and SendAboutMenuItem first pick an
 * object the plug-in has registered, so they depend on what it registered before the call.
 */
#include "tools/zelta-export/plugin_messages.h"

#include <algorithm>

#include "tools/zelta-export/plugin_session.h"

namespace zelta::cli {

void FillTargetPath(std::span<char, platform::kTargetPathSize> field, const std::string& path) {
  // The zero fill is what terminates the path, since copy_n copies only the path's own bytes. A
  // path of exactly kTargetPathSize bytes overwrites the last zero.
  std::fill(field.begin(), field.end(), '\0');
  std::copy_n(path.begin(), std::min(path.size(), field.size()), field.begin());
}

platform::HostError SendExport(host::PluginInstance& plugin, const std::string& targetPath) {
  const auto formats = plugin.FileFormats();
  if (formats.empty()) throw CommandFailure(plugin.Path() + ": the plug-in registered no file format");
  // The first format is the fallback; only an exact, case-sensitive match replaces it, and the
  // first match ends the search.
  const platform::FileFormatObject* format = formats.front();
  for (const platform::FileFormatObject* candidate : formats) {
    if (candidate->extension == "zmv") {
      format = candidate;
      break;
    }
  }
  platform::FileFormatMessage message{};
  // The registry hands out read-only views; the handle itself is the host's to pass.
  message.fileFormat = const_cast<platform::FileFormatObject*>(format);
  FillTargetPath(message.targetPath, targetPath);
  message.requestedOperation = platform::kFileFormatExport;
  return plugin.Send(platform::kCallerFileFormat, platform::kSelectorGo, message);
}

platform::HostError SendAbout(host::PluginInstance& plugin) {
  platform::MessageHeader message{};
  return plugin.Send(platform::kCallerInterface, platform::kSelectorAbout, message);
}

platform::HostError SendAboutMenuItem(host::PluginInstance& plugin) {
  const auto items = plugin.MenuItems();
  if (items.empty()) throw CommandFailure(plugin.Path() + ": the plug-in added no menu item");
  const platform::MenuItemObject* item = items.front();
  for (const platform::MenuItemObject* candidate : items) {
    if (candidate->groupName == "About") {
      item = candidate;
      break;
    }
  }
  platform::MenuMessage message{};
  // MenuItems yields const pointers while the message field takes a mutable one, hence the cast.
  message.menuItem = const_cast<platform::MenuItemObject*>(item);
  return plugin.Send(platform::kCallerMenu, platform::kSelectorGo, message);
}

}  // namespace zelta::cli
