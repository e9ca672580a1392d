#pragma once
// What the plug-in announces at start-up: the About menu item and the export format.
#include "platform/host_types.h"
#include "platform/plugin_message.h"

namespace zelta {

inline constexpr const char* kAboutMenuItemText = "About Vectors on the Web...";
inline constexpr const char* kFormatTitle = "Zelta Player ZMV";
inline constexpr const char* kFormatName = "File Writer";
inline constexpr const char* kFormatExtension = "zmv";

// Stores the menu handle into the globals block, which must exist.
platform::HostError RegisterAboutMenuItem(const platform::MessageHeader& message);
platform::HostError RegisterFileFormat(const platform::MessageHeader& message);

}  // namespace zelta
