#pragma once
// A folder only this user can enter (mode 0700, made by mkdtemp under $TMPDIR, else /tmp),
// removed with all it holds when the object goes. POSIX only.
#ifndef _WIN32
#include <filesystem>
#include <string>

namespace zelta::cli {

class PrivateFolder {
 public:
  // prefix: the start of the folder's name. Throws std::runtime_error when it cannot be made.
  explicit PrivateFolder(const std::string& prefix);
  ~PrivateFolder() { Remove(); }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Remove() noexcept;

 private:
  std::filesystem::path path_;
};

}  // namespace zelta::cli
#endif
