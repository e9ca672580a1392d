#pragma once
// Where a chain of symbolic links ends: the file that writing through the path would reach,
// so that it can be replaced while the links stay.
#include <filesystem>
#include <string>
#include <variant>

namespace zelta::host {

// The path itself when it is no symbolic link (or does not exist), else the path the last
// link of the chain names, which need not exist (a dangling link names the file to create).
// Relative link contents are taken from the folder of the link. A message when a link
// cannot be read or the chain is longer than 40 links. On Windows a link (a reparse point)
// is followed only to an existing file, through the system's final name of the file.
std::variant<std::filesystem::path, std::string> FollowLinks(const std::filesystem::path& path);

}  // namespace zelta::host
