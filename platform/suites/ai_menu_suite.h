/*
 * Adds menu items for the plug-in. AddMenuItem gives back the type of handle that MenuMessage
 * carries, which lets a menu call be matched to its item.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kMenuSuiteName = "AI Menu Suite";
inline constexpr std::int32_t kMenuSuiteVersion = 5;
inline constexpr const char* kAboutMenuGroup = "About";

struct MenuRegistration {
  const char* groupName;          // C string
  // The length is one byte, so the text holds at most 255 characters.
  const unsigned char* itemText;  // length-prefixed
};

struct MenuSuite {
  HostError(ZELTA_CALL* AddMenuItem)(PluginRef plugin, const char* itemName,
                                     const MenuRegistration* data, std::int32_t options,
                                     MenuItemHandle* item);
};

}  // namespace platform
