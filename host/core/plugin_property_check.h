#pragma once
// Whether a library is a plug-in of this host, by its property list (resource "PIPL" 16000,
// language 1033): kind "SPEA", interface version 2 and the name of the x86 entry point.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zelta::host {

inline constexpr std::uint16_t kPropertyListId = 16000;
inline constexpr std::uint16_t kPropertyListLanguage = 1033;

// The entry point name the property list gives; throws PluginLoadError
// (kPropertyListRefused) saying what is wrong with it.
std::string EntryPointFromPropertyList(std::span<const std::uint8_t> propertyList);

// Reads the library's property list and checks it; throws PluginLoadError.
std::string CheckedEntryPointName(const std::filesystem::path& library);

}  // namespace zelta::host
