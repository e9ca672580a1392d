#pragma once
// Running a program with its arguments directly, never through a shell, so that no character
// of an argument has any meaning beyond itself.
#include <optional>
#include <string>
#include <vector>

namespace zelta::host {

// Runs program (looked up in PATH when it has no "/") with these arguments after argv[0] =
// program, waits for it and gives its exit status; none when it could not be started or did
// not exit normally (reason in *why). POSIX only.
std::optional<int> RunProgramAndWait(const std::string& program,
                                     const std::vector<std::string>& arguments, std::string* why);

}  // namespace zelta::host
