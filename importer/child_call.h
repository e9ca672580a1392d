#pragma once
// Work done in a child process, for libraries that may end the process on bad input:
// librsvg aborts on a few malformed SVG files (an internal assertion), which must end the
// drawing of that file, not the importer. The child's processor time is limited, so a
// drawing that never ends is ended too. The caller must have no other threads (fork).
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zelta::importer {

// What work returned, or how the child ended without returning it ("it ended by signal 6
// (Aborted)", "it used more than 120 seconds of processor time"). An exception thrown by
// work ends the child with a failure too.
std::variant<std::vector<std::string>, std::string> CallInChildProcess(
    const std::function<std::vector<std::string>()>& work, unsigned cpuSeconds);

}  // namespace zelta::importer
