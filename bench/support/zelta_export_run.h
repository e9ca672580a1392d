#pragma once
// Whole runs of zelta-export for benchmarks: a scratch folder under the system's temporary
// folder (TMPDIR), removed when the program ends, and a run of the program with the real
// plug-in and the folder's own preference file, its output discarded; and runs of any other
// program the same way, for the references they are measured against.
#include <filesystem>
#include <string>
#include <vector>

namespace zelta::bench {

class ScratchFolder {
 public:
  // Makes <TMPDIR>/<prefix>-<pid> holding one file.
  ScratchFolder(const std::string& prefix, const char* fileName, const std::string& content);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs the program at arguments[0] (a path: PATH is not searched) with the other arguments,
// with nothing for input and its output discarded; false unless it ends with status 0.
bool RunProgram(std::vector<std::string> arguments);

// Runs program with "--plugin plugin --prefs <scratch>/preferences" and the arguments, with
// nothing for input and its output discarded; false unless it ends with status 0.
bool RunZeltaExport(const char* program, const char* plugin, const ScratchFolder& scratch,
                    std::vector<std::string> arguments);

}  // namespace zelta::bench
