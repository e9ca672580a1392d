/*
 * Asks the system for the running program's own file, through the module file name on Windows and
 * the /proc/self/exe link elsewhere.
 */
#include "host/core/executable_path.h"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelta::host {

std::filesystem::path ExecutablePath() {
#ifdef _WIN32
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      throw std::runtime_error("cannot find the program's own file (error " +
                               std::to_string(GetLastError()) + ")");
    }
    // A name that was cut short fills the buffer and its length equals the buffer size, so only a
    // smaller length proves it whole. With 260 characters the longest name accepted is 259.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);  // cut short: try a larger buffer
  }
#else
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw std::runtime_error("cannot find the program's own file: " + error.message());
  return path;
#endif
}

}  // namespace zelta::host
