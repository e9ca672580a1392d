/*
 * Makes a uniquely named temporary folder on construction and deletes its whole tree on removal.
 */
#include "tools/zelta-export/private_folder.h"

#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace zelta::cli {

PrivateFolder::PrivateFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  const std::string pattern = base + "/" + prefix + "XXXXXX";
  // mkdtemp overwrites the six X's in place, so it gets a writable, null-terminated copy of the
  // pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder in " + base + ": " + std::strerror(errno));
  }
  path_ = name.data();
}

void PrivateFolder::Remove() noexcept {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  // An empty path makes a later call, such as the destructor's, do nothing.
  path_.clear();
}

}  // namespace zelta::cli
#endif
