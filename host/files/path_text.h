#pragma once
// Paths in messages and in the host's interfaces are UTF-8, whatever the platform's narrow
// encoding (a Windows ANSI code page would garble or refuse other characters).
#include <filesystem>
#include <string>

namespace zelta::host {

inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path PathFromText(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace zelta::host
