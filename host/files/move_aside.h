#pragma once
// Keeping a file that must not be overwritten: it is renamed to a free name beside it.
#include <filesystem>
#include <optional>
#include <string>

namespace zelta::host {

// Renames the file to the first free name of "<name><suffix>", "<name><suffix>.2", ...
// "<name><suffix>.99" beside it, never replacing a file. A symbolic link is followed: the
// file it leads to is moved, and the link then names the file written in its place. The
// new path, or none when the file could not be moved (reason in *why).
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path,
                                                   const std::string& suffix, std::string* why);

}  // namespace zelta::host
