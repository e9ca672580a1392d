#pragma once
// A device node for tests that write to devices: "null" or "full" made in the test's own
// folder where the test may (as root), so that a fault replaces that node and never the
// system's; otherwise the system's own node, which a user other than root cannot replace.
// None when neither is safe to use (root, but device nodes do not work in the folder).
// POSIX only.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zelta::testing {

inline std::optional<std::filesystem::path> DeviceNode(const std::filesystem::path& folder,
                                                       const std::string& name) {
  const unsigned minor = name == "null" ? 3 : name == "full" ? 7 : 0;
  if (minor == 0) return std::nullopt;
  const std::filesystem::path own = folder / name;
  if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) {
    const int descriptor = ::open(own.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor >= 0) {
      ::close(descriptor);
      return own;
    }
    ::unlink(own.c_str());
  }
  if (::geteuid() == 0) return std::nullopt;
  return std::filesystem::path("/dev") / name;
}

}  // namespace zelta::testing
#endif
