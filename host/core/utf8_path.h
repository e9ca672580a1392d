#pragma once
// Paths cross the host's interfaces as UTF-8 strings; std::filesystem::path built from a
// plain std::string would take the Windows ANSI code page instead.
#include <filesystem>
#include <string>

namespace zelta::host {

std::filesystem::path PathFromUtf8(const std::string& text);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace zelta::host
