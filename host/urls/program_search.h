#pragma once
// Finding a program the way posix_spawnp and a shell would: a name with a "/" is taken as it
// is, any other is looked up in the folders of PATH in order (an empty folder meaning the
// current one).
#include <optional>
#include <string>
#include <string_view>

namespace zelta::host {

// The first executable regular file called name in the folders of pathValue.
std::optional<std::string> FindProgramOnPath(std::string_view name, std::string_view pathValue);

}  // namespace zelta::host
