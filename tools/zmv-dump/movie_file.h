#pragma once
// Reading a movie file whole, with a message a user can act on when that fails.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelta::zmv {

// None when bytes holds the whole file, else why it could not be read: "it is a folder",
// or the system's reason ("No such file or directory", "Permission denied", ...).
std::optional<std::string> ReadMovieFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace zelta::zmv
