// The type or name of a resource: a 16-bit ordinal or a UTF-16 string, as in .res files and
// the Windows resource functions.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace zelta::host {

using ResourceName = std::variant<std::uint16_t, std::u16string>;

// Standard resource types used by the plug-in.
inline constexpr std::uint16_t kDialogResourceType = 5;  // RT_DIALOG
inline constexpr std::uint16_t kStringResourceType = 6;  // RT_STRING

// The plug-in property list type, a string type.
ResourceName PiplResourceType();

// Ordinals equal ordinals; strings compare like Windows compares resource names, ignoring
// the case of ASCII letters.
bool SameResourceName(const ResourceName& a, const ResourceName& b);

// "16200" or "\"PIPL\"", for messages.
std::string DescribeResourceName(const ResourceName& name);

}  // namespace zelta::host
