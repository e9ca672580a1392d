/*
 * Replaces a file by way of a temporary sibling, and moves a file aside under a free name. Windows
 * and POSIX systems each have their own WriteAndRename and RenameWithoutReplacing, and the two
 * public functions at the end rest on these. Failures travel back as text, while a taken name is
 * reported apart from other errors because it is the one case where another name helps.
 */
#include "host/preferences/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "host/preferences/path_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelta::host {
namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr int kAsideNameAttempts = 99;

std::filesystem::path TemporaryPath(const std::filesystem::path& path, unsigned long process,
                                    int attempt) {
  std::filesystem::path temporary = path;
  // Appended to the whole file name, so the temporary file shares the target's folder and the
  // rename need not cross file systems. Process 42 writing "a.txt" first tries "a.txt.tmp-42-0".
  temporary += ".tmp-" + std::to_string(process) + "-" + std::to_string(attempt);
  return temporary;
}

#ifdef _WIN32

std::string SystemMessage(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

std::optional<std::string> WriteAndRename(const std::filesystem::path& path,
                                          std::string_view content) {
  const unsigned long process = GetCurrentProcessId();
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::filesystem::path temporary = TemporaryPath(path, process, attempt);
    // CREATE_NEW fails on an existing name, so a leftover or another writer's temporary file is
    // not overwritten. The share mode of 0 keeps others from opening the file while it is written.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return "cannot create " + PathText(temporary) + ": " + SystemMessage(error);
    }
    std::optional<std::string> failure;
    std::size_t written = 0;
    while (!failure && written < content.size()) {
      // WriteFile takes a 32-bit length, so the content goes out in pieces of at most 1 MiB.
      const std::size_t piece = std::min<std::size_t>(content.size() - written, 1u << 20);
      DWORD wrote = 0;
      // A call that succeeds but writes nothing counts as a failure; otherwise the loop could run
      // forever.
      if (!WriteFile(file, content.data() + written, static_cast<DWORD>(piece), &wrote, nullptr) ||
          wrote == 0) {
        failure = "cannot write " + PathText(temporary) + ": " + SystemMessage(GetLastError());
      }
      written += wrote;
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // incomplete data.
    if (!failure && !FlushFileBuffers(file)) {
      failure = "cannot flush " + PathText(temporary) + ": " + SystemMessage(GetLastError());
    }
    // Closed on success and failure alike, and before the move and the deletion, which an open
    // unshared handle would block.
    CloseHandle(file);
    if (!failure && !MoveFileExW(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      failure = "cannot rename " + PathText(temporary) + " to " + PathText(path) + ": " +
                SystemMessage(GetLastError());
    }
    if (failure) DeleteFileW(temporary.c_str());
    return failure;
  }
  return "no free temporary name beside " + PathText(path);
}

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool* targetExists, std::string* why) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists, which is how a taken
  // name is detected.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = GetLastError();
  *targetExists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
  *why = SystemMessage(error);
  return false;
}

#else

std::string SystemMessage(int code) { return std::strerror(code); }

// write() may take fewer bytes than asked, so each round goes on from what was written. On false,
// errno holds the cause for the caller.
bool WriteAll(int descriptor, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t wrote = ::write(descriptor, content.data() + written, content.size() - written);
    if (wrote < 0) {
      // A signal came before any byte was written; the same piece is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The rename itself lives in the folder: flush that too, as far as the system allows.
void FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Not reported: the renamed file is already in place, so the replacement still counts as done.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

std::optional<std::string> WriteAndRename(const std::filesystem::path& path,
                                          std::string_view content) {
  const auto process = static_cast<unsigned long>(::getpid());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::filesystem::path temporary = TemporaryPath(path, process, attempt);
    // O_EXCL makes an existing name fail with EEXIST, which moves on to the next number. The mode
    // 0666 is narrowed by the process's umask.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      return "cannot create " + PathText(temporary) + ": " + SystemMessage(errno);
    }
    std::optional<std::string> failure;
    if (!WriteAll(descriptor, content)) {
      failure = "cannot write " + PathText(temporary) + ": " + SystemMessage(errno);
    } else if (::fsync(descriptor) != 0) {
      failure = "cannot flush " + PathText(temporary) + ": " + SystemMessage(errno);
    }
    // close() can still report a delayed write error, so it must succeed before the rename. An
    // earlier failure keeps its own message.
    if (::close(descriptor) != 0 && !failure) {
      failure = "cannot close " + PathText(temporary) + ": " + SystemMessage(errno);
    }
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) {
      failure = "cannot rename " + PathText(temporary) + " to " + PathText(path) + ": " +
                SystemMessage(errno);
    }
    if (failure) {
      ::unlink(temporary.c_str());
    } else {
      // A bare file name has an empty parent path; its folder is the current one.
      FlushFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    }
    return failure;
  }
  return "no free temporary name beside " + PathText(path);
}

// link() refuses an existing target, which rename() would replace.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool* targetExists, std::string* why) {
  // Once the link exists the file has both names until the old one is removed, so at no moment is
  // it without a name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  const int error = errno;
  *targetExists = error == EEXIST;
  if (error == EEXIST) {
    *why = SystemMessage(error);
    return false;
  }
  // Some file systems have no hard links: fall back to a checked rename.
  std::error_code exists;
  // A check that itself fails counts as a taken name, so a doubtful answer does not lead to a
  // rename over something.
  if (std::filesystem::exists(to, exists) || exists) {
    *targetExists = true;
    *why = SystemMessage(EEXIST);
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  *why = SystemMessage(errno);
  return false;
}

#endif

}  // namespace

std::optional<std::string> ReplaceFileAtomically(const std::filesystem::path& path,
                                                 std::string_view content) {
  const std::filesystem::path folder = path.parent_path();
  // A bare file name has no folder part, so there is nothing to create.
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the folder " + PathText(folder) + ": " + error.message();
  }
  return WriteAndRename(path, content);
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path,
                                                   std::string* why) {
  std::string reason;
  for (int number = 1; number <= kAsideNameAttempts; ++number) {
    std::filesystem::path aside = path;
    // The first name has no number: attempts 1, 2 and 3 give ".corrupt", ".corrupt.2" and
    // ".corrupt.3".
    aside += number == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(number);
    bool targetExists = false;
    if (RenameWithoutReplacing(path, aside, &targetExists, &reason)) return aside;
    // Another number helps only against a taken name; any other error ends the search.
    if (!targetExists) break;
  }
  // The reason is that of the last attempt; when all 99 names are taken, it is the system's text
  // for an existing file.
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

}  // namespace zelta::host
