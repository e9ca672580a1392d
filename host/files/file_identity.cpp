/*
 * Asks the system which volume and file number a path leads to, and compares two paths by that
 * pair instead of by their spelling. A path that cannot be looked up has no identity and so
 * matches nothing, itself included.
 */
#include "host/files/file_identity.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace zelta::host {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
#ifdef _WIN32
  // No access asked: this works for files opened elsewhere, and for folders.
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information) != 0;
  CloseHandle(handle);
  if (!known) return std::nullopt;
  // Widening the high half before the shift keeps its bits: high 1 and low 2 give 0x100000002.
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
#else
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
#endif
}

bool AreSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  const std::optional<FileIdentity> one = IdentityOf(first);
  // Two empty optionals compare equal, so without the test of one two missing files would count as
  // the same.
  return one && one == IdentityOf(second);
}

}  // namespace zelta::host
