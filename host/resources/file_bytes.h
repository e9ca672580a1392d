// Reads a whole file into memory; throws ResourceError naming the file when that fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zelta::host {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace zelta::host
