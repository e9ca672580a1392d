#pragma once
// A file known by what it is rather than how its path is spelt: "doc.json", "./a/../doc.json",
// a symbolic link to it and a hard link of it are all the same file.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zelta::host {

// The device and inode (on Windows the volume serial number and the file index).
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Follows symbolic links. None when there is no such file or the system cannot tell.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// True only when both exist and are the same file.
bool AreSameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace zelta::host
