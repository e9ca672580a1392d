#pragma once
// The messages the command line sends the plug-in, filled as the host fills them.
#include <span>
#include <string>

#include "host/core/plugin_instance.h"
#include "platform/plugin_message.h"

namespace zelta::cli {

// The target path field: the path and its terminator. A path that does not fit fills the
// whole field without a terminator, which the plug-in refuses rather than write elsewhere.
void FillTargetPath(std::span<char, platform::kTargetPathSize> field, const std::string& path);

// "AI File Format"/"AI Go" for the plug-in's movie format (extension "zmv", else its first
// format), requested operation export (512). Throws CommandFailure when the plug-in
// registered no file format.
platform::HostError SendExport(host::PluginInstance& plugin, const std::string& targetPath);

// "SP Interface"/"About": the host asks for the About box.
platform::HostError SendAbout(host::PluginInstance& plugin);

// "AI Menu"/"AI Go" for the plug-in's menu item in the "About" group (else its first item).
// Throws CommandFailure when the plug-in added no menu item.
platform::HostError SendAboutMenuItem(host::PluginInstance& plugin);

}  // namespace zelta::cli
