/*
 * Moves a file to a free name beside it by trying numbered names in turn. MoveFileAside resolves
 * links first, then calls RenameWithoutReplacing, which exists once per platform and tells through
 * targetExists whether the next number is worth a try.
 */
#include "host/files/move_aside.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <variant>

#include "host/files/link_target.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zelta::host {
namespace {

constexpr int kAsideNameAttempts = 99;

#ifdef _WIN32

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool* targetExists, std::string* why) {
  // Without MOVEFILE_REPLACE_EXISTING the system refuses a target that exists.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = GetLastError();
  *targetExists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
  *why = std::system_category().message(static_cast<int>(error));
  return false;
}

#else

// link() refuses an existing target, which rename() would replace.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool* targetExists, std::string* why) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  const int error = errno;
  *targetExists = error == EEXIST;
  // Only a taken name ends here; other failures of link() go on to the rename below.
  if (error == EEXIST) {
    *why = std::strerror(error);
    return false;
  }
  // Some file systems (and folders) have no hard links: fall back to a checked rename.
  std::error_code exists;
  // A name whose state cannot be told counts as taken, so the caller goes on to the next number.
  if (std::filesystem::exists(to, exists) || exists) {
    *targetExists = true;
    *why = std::strerror(EEXIST);
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  *why = std::strerror(errno);
  return false;
}

#endif

}  // namespace

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path,
                                                   const std::string& suffix, std::string* why) {
  std::string reason;
  const auto followed = FollowLinks(path);
  if (const std::string* failure = std::get_if<std::string>(&followed)) {
    if (why != nullptr) *why = *failure;
    return std::nullopt;
  }
  const std::filesystem::path& file = std::get<std::filesystem::path>(followed);
  for (int number = 1; number <= kAsideNameAttempts; ++number) {
    std::filesystem::path aside = file;
    // For doc.json and the suffix .bak the first round gives doc.json.bak, the second
    // doc.json.bak.2.
    aside += number == 1 ? suffix : suffix + "." + std::to_string(number);
    bool targetExists = false;
    if (RenameWithoutReplacing(file, aside, &targetExists, &reason)) return aside;
    // Another name would not cure any other failure, so its reason is reported at once. When all
    // the names are taken, the reason is that of the last one.
    if (!targetExists) break;
  }
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

}  // namespace zelta::host
