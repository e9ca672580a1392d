#include "plugin/writer/file_replacement.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "plugin/writer/new_file_sink.h"
#include "plugin/writer/stdio_file_sink.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelta {
namespace {

// Names taken by another export, or left by one that crashed, are stepped over.
constexpr int kTemporaryNameAttempts = 1000;

// Numbers the temporary files of this process, so that the layer files of one export (and
// later exports) find a free name at the first attempt. Atomic, so that writers on several
// threads never share a number.
std::atomic<std::uint32_t> gTemporarySequence{0};

bool CopyName(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  if (length >= kReplacementNameSize) return false;
  std::memcpy(out, text, length + 1);
  return true;
}

bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Length of the folder part of path, its last separator included (0 for a bare name). A
// Windows name on a drive without a folder ("C:movie.zmv") keeps the drive.
std::size_t FolderPartLength(const char* path) {
  std::size_t folder = 0;
  for (std::size_t i = 0; path[i] != 0; ++i) {
    if (IsSeparator(path[i])) folder = i + 1;
  }
#if defined(_WIN32)
  if (folder == 0 && path[0] != 0 && path[1] == ':') folder = 2;
#endif
  return folder;
}

// "<folder of target>.zelta-<process>-<sequence>.tmp": not the target's own name, which may
// be as long as a name can be. False when it does not fit.
bool TemporaryName(const char* target, unsigned long process, std::uint32_t sequence, char* out) {
  const std::size_t folder = FolderPartLength(target);
  if (folder >= kReplacementNameSize) return false;
  char suffix[48];
  const int suffixLength = std::snprintf(suffix, sizeof suffix, ".zelta-%lu-%lu.tmp", process,
                                         static_cast<unsigned long>(sequence));
  if (suffixLength < 0 || folder + static_cast<std::size_t>(suffixLength) >= kReplacementNameSize) {
    return false;
  }
  std::memmove(out, target, folder);
  std::memcpy(out + folder, suffix, static_cast<std::size_t>(suffixLength) + 1);
  return true;
}

PrepareResult OpenInPlace(const char* path, std::unique_ptr<FileSink>& sink) {
  sink = OpenStdioSink(path, "wb");
  return sink != nullptr ? PrepareResult::Ready : PrepareResult::CannotWrite;
}

unsigned long ProcessNumber();

PrepareResult CreateTemporary(FileReplacement& replacement, std::int32_t permissions,
                              std::unique_ptr<FileSink>& sink) {
  const unsigned long process = ProcessNumber();
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    if (!TemporaryName(replacement.target, process, gTemporarySequence++, replacement.temporary)) {
      replacement.temporary[0] = 0;
      return PrepareResult::NameTooLong;
    }
    NewFileResult result = NewFileResult::Failed;
    sink = CreateNewFileSink(replacement.temporary, permissions, result);
    if (result == NewFileResult::Created) return PrepareResult::Ready;
    if (result != NewFileResult::NameTaken) break;
  }
  replacement.temporary[0] = 0;
  return PrepareResult::CannotWrite;
}

#if defined(_WIN32)

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

// Looked up at run time: systems before Vista lack it, and then links are not followed.
using FinalPathFunction = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

FinalPathFunction FinalPathLookup() {
  static const FinalPathFunction function = [] {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel == nullptr ? nullptr
                             : reinterpret_cast<FinalPathFunction>(reinterpret_cast<void*>(
                                   GetProcAddress(kernel, "GetFinalPathNameByHandleA")));
  }();
  return function;
}

bool IsDeviceNamespace(const char* path) { return std::strncmp(path, "\\\\.\\", 4) == 0; }

#else

unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }

// As many as the system itself follows before it gives up on a loop.
constexpr int kMaxLinkHops = 40;

// Follows symbolic links from path to the name they end at, which need not exist.
PrepareResult FollowLinks(const char* path, char* out) {
  if (!CopyName(out, path)) return PrepareResult::NameTooLong;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(out, &status) != 0 || !S_ISLNK(status.st_mode)) return PrepareResult::Ready;
    char link[kReplacementNameSize];
    const ssize_t length = ::readlink(out, link, sizeof link);
    if (length <= 0) return PrepareResult::CannotWrite;
    if (static_cast<std::size_t>(length) >= sizeof link) return PrepareResult::NameTooLong;
    link[length] = 0;
    // A relative link is relative to the folder that holds it.
    const std::size_t folder = link[0] == '/' ? 0 : FolderPartLength(out);
    if (folder + static_cast<std::size_t>(length) >= kReplacementNameSize) {
      return PrepareResult::NameTooLong;
    }
    std::memcpy(out + folder, link, static_cast<std::size_t>(length) + 1);
  }
  return PrepareResult::CannotWrite;
}

// The rename is an entry of the folder: flush that too, as far as the system allows.
void FlushFolder(const char* target) {
  char folder[kReplacementNameSize];
  const std::size_t length = FolderPartLength(target);
  if (length == 0) {
    std::strcpy(folder, ".");
  } else {
    std::memcpy(folder, target, length);
    folder[length] = 0;
  }
  const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

#endif

}  // namespace

#if defined(_WIN32)

PrepareResult PrepareReplacement(const char* path, FileReplacement& replacement,
                                 std::unique_ptr<FileSink>& sink) {
  replacement = FileReplacement{};
  sink.reset();
  // An empty name has no folder to put a temporary file in, and nothing to move it to.
  if (path[0] == 0) return PrepareResult::CannotWrite;
  if (!CopyName(replacement.target, path)) return PrepareResult::NameTooLong;
  if (IsDeviceNamespace(path)) return OpenInPlace(path, sink);
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return PrepareResult::CannotWrite;
  }
  // Opened without access rights, only to learn what it is and where it leads.
  HANDLE existing = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (GetFileType(existing) != FILE_TYPE_DISK) {
      CloseHandle(existing);
      return OpenInPlace(path, sink);
    }
    if (const FinalPathFunction finalPath = FinalPathLookup()) {
      const DWORD length = finalPath(existing, replacement.target, kReplacementNameSize,
                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (length >= kReplacementNameSize) {
        CloseHandle(existing);
        return PrepareResult::NameTooLong;
      }
      if (length == 0) CopyName(replacement.target, path);
    }
    CloseHandle(existing);
    const DWORD finalAttributes = GetFileAttributesA(replacement.target);
    // A read-only movie stays as it is, as it did when it was opened for writing in place.
    if (finalAttributes != INVALID_FILE_ATTRIBUTES && (finalAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return PrepareResult::CannotWrite;
    }
  }
  return CreateTemporary(replacement, kNewFilePermissions, sink);
}

bool CommitReplacement(FileReplacement& replacement) {
  if (replacement.temporary[0] == 0) return true;
  const bool moved = MoveFileExA(replacement.temporary, replacement.target,
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!moved) DeleteFileA(replacement.temporary);
  replacement.temporary[0] = 0;
  return moved;
}

void DiscardReplacement(FileReplacement& replacement) {
  if (replacement.temporary[0] != 0) DeleteFileA(replacement.temporary);
  replacement.temporary[0] = 0;
}

#else

PrepareResult PrepareReplacement(const char* path, FileReplacement& replacement,
                                 std::unique_ptr<FileSink>& sink) {
  replacement = FileReplacement{};
  sink.reset();
  // An empty name has no folder to put a temporary file in, and nothing to move it to.
  if (path[0] == 0) return PrepareResult::CannotWrite;
  const PrepareResult followed = FollowLinks(path, replacement.target);
  if (followed != PrepareResult::Ready) return followed;

  std::int32_t permissions = kNewFilePermissions;
  struct stat status {};
  if (::stat(replacement.target, &status) == 0) {
    if (S_ISDIR(status.st_mode)) return PrepareResult::CannotWrite;
    if (!S_ISREG(status.st_mode)) return OpenInPlace(replacement.target, sink);
    // A movie its user may not write stays as it is, as it did when it was opened for
    // writing in place; the rename alone would need only the folder's permission.
    if (::faccessat(AT_FDCWD, replacement.target, W_OK, AT_EACCESS) != 0) {
      return PrepareResult::CannotWrite;
    }
    permissions = static_cast<std::int32_t>(status.st_mode & 0777);
  }
  return CreateTemporary(replacement, permissions, sink);
}

bool CommitReplacement(FileReplacement& replacement) {
  if (replacement.temporary[0] == 0) return true;
  const bool moved = ::rename(replacement.temporary, replacement.target) == 0;
  if (moved) {
    FlushFolder(replacement.target);
  } else {
    ::unlink(replacement.temporary);
  }
  replacement.temporary[0] = 0;
  return moved;
}

void DiscardReplacement(FileReplacement& replacement) {
  if (replacement.temporary[0] != 0) ::unlink(replacement.temporary);
  replacement.temporary[0] = 0;
}

#endif

}  // namespace zelta
