/*
 * Collects the arguments after the program name; on Windows argv serves only as the fallback when
 * the wide command line cannot be split.
 */
#include "tools/zelta-export/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, on which it depends.
#include <shellapi.h>

#include <filesystem>

#include "host/core/utf8_path.h"
#endif

namespace zelta::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 1; i < count; ++i) {
      arguments.push_back(host::PathToUtf8(std::filesystem::path(wide[i])));
    }
    // CommandLineToArgvW hands its block to the caller, who frees it with LocalFree once the
    // strings are converted.
    LocalFree(wide);
    return arguments;
  }
#endif
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace zelta::cli
