#pragma once
// Replacing a file so that readers, and a crash at any moment, see either the old file or the
// whole new one: the content goes to a new temporary file in the same folder, is flushed to
// the disk, and the temporary file is renamed over the old one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::host {

// None on success, else why the file could not be written; the temporary file never stays
// behind. Creates the folder when it is missing.
std::optional<std::string> ReplaceFileAtomically(const std::filesystem::path& path,
                                                 std::string_view content);

// Renames the file to the first free name of "<name>.corrupt", "<name>.corrupt.2", ...
// "<name>.corrupt.99" beside it, never replacing a file. The new path, or none when it could
// not be moved (reason in *why).
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path,
                                                   std::string* why);

}  // namespace zelta::host
