/*
 * Writes content into a temporary file beside the target and renames it over the target, or writes
 * straight into a device or pipe. Both public overloads go to Replace, which picks the way by the
 * kind of target and resolves links before WriteAndRename. The content flows from the producer
 * into a sink made by SinkInto, which notes the first write error in a variable of the caller;
 * Produce reads it once the producer is done. TemporaryFile deletes its file unless Keep was
 * called, so Keep has to follow a successful rename. Windows and POSIX each have their own set of
 * these helpers.
 */
#include "host/files/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "host/files/link_target.h"
#include "host/files/path_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelta::host {
namespace {

// An attempt is used up only by a name that exists already, such as one left by a crashed process
// with the same number or in use by another thread.
constexpr int kTemporaryNameAttempts = 100;

// The name stays in the destination's folder because a rename replaces in one step only within one
// file system. For doc.json, process 12 and attempt 0 it is doc.json.tmp-12-0.
std::filesystem::path TemporaryPath(const std::filesystem::path& destination,
                                    unsigned long process, int attempt) {
  std::filesystem::path temporary = destination;
  temporary += ".tmp-" + std::to_string(process) + "-" + std::to_string(attempt);
  return temporary;
}

// Runs the producer; a failed write's reason wins over whatever the producer makes of it.
std::optional<std::string> Produce(const ContentProducer& produce, const ContentSink& sink,
                                   const std::optional<std::string>& writeFailure) {
  // writeFailure refers to the variable the sink fills during this call, so it has a meaning only
  // afterwards. A producer that ignores a false from the sink still ends in a failure.
  std::optional<std::string> failure = produce(sink);
  if (writeFailure) return writeFailure;
  return failure;
}

#ifdef _WIN32

std::string SystemMessage(DWORD code) {
  return std::system_category().message(static_cast<int>(code));
}

// Closes the handle and, unless kept, deletes the temporary file, also when the producer
// throws.
class TemporaryFile {
 public:
  TemporaryFile(HANDLE handle, std::filesystem::path path)
      : handle_(handle), path_(std::move(path)) {}
  // A copy would close the handle and delete the file a second time.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    // Closing has to come first: the handle was opened without sharing, so the system would refuse
    // to delete the file while it is open.
    Close();
    if (!kept_) DeleteFileW(path_.c_str());
  }
  HANDLE Handle() const { return handle_; }
  const std::filesystem::path& Path() const { return path_; }
  bool Close() {
    // Reached when WriteAndRename has closed the handle itself, to learn the result, and the
    // destructor closes again.
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }
  void Keep() { kept_ = true; }

 private:
  HANDLE handle_;
  std::filesystem::path path_;
  bool kept_ = false;
};

// The sink keeps a reference to failure, so that variable must outlive it. Once it is set, later
// pieces are refused without another write.
ContentSink SinkInto(HANDLE handle, std::optional<std::string>& failure) {
  return [handle, &failure](std::string_view piece) {
    while (!failure && !piece.empty()) {
      // WriteFile takes its size as a DWORD, which a large size_t would not fit; at most 1 MiB
      // goes out per call.
      const std::size_t size = std::min<std::size_t>(piece.size(), 1u << 20);
      DWORD wrote = 0;
      if (!WriteFile(handle, piece.data(), static_cast<DWORD>(size), &wrote, nullptr) ||
          wrote == 0) {
        failure = SystemMessage(GetLastError());
        break;
      }
      piece.remove_prefix(wrote);
    }
    return !failure;
  };
}

enum class TargetKind { kMissingOrFile, kFolder, kDevice };

TargetKind KindOf(const std::filesystem::path& target) {
  // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder at all. The open follows links, so a
  // link to a folder is reported as a folder.
  HANDLE handle = CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // This also covers a target that exists but cannot be opened; whether it can be replaced is then
  // left to the move.
  if (handle == INVALID_HANDLE_VALUE) return TargetKind::kMissingOrFile;
  TargetKind kind = TargetKind::kMissingOrFile;
  const DWORD type = GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION information{};
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    kind = TargetKind::kDevice;
  } else if (GetFileInformationByHandle(handle, &information) &&
             (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    kind = TargetKind::kFolder;
  }
  CloseHandle(handle);
  return kind;
}

std::optional<std::string> WriteDirectly(const std::filesystem::path& target,
                                         const ContentProducer& produce) {
  HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "cannot open it: " + SystemMessage(GetLastError());
  std::optional<std::string> writeFailure;
  std::optional<std::string> failure;
  // No object owns the handle here, so a producer that throws needs this path to have it closed.
  try {
    failure = Produce(produce, SinkInto(handle, writeFailure), writeFailure);
  } catch (...) {
    CloseHandle(handle);
    throw;
  }
  // The first failure is the one worth reporting; the result of closing counts only when
  // everything before it went well.
  if (!CloseHandle(handle) && !failure) failure = "cannot close it: " + SystemMessage(GetLastError());
  return failure;
}

// 0, or the error. The system refuses a replacement while another one of the same target
// is under way (or a reader holds it open without sharing deletion): that passes, so the
// move is tried again for a while.
DWORD MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  constexpr int kAttempts = 50;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    const DWORD error = GetLastError();
    // Both errors can also have a lasting cause, such as missing rights; the last attempt then
    // returns the error.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == kAttempts) {
      return error;
    }
    // The pauses grow from 10 to 100 ms: 450 ms over the first nine and 4000 ms over the other
    // forty, so about 4.5 seconds pass before giving up.
    Sleep(static_cast<DWORD>(std::min(10 * attempt, 100)));
  }
}

std::optional<std::string> WriteAndRename(const std::filesystem::path& destination,
                                          const ContentProducer& produce) {
  const unsigned long process = GetCurrentProcessId();
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::filesystem::path temporaryPath = TemporaryPath(destination, process, attempt);
    // CREATE_NEW fails on a name that exists, so another writer's temporary file is not touched.
    // The share mode 0 keeps others from opening this one while it is written.
    HANDLE handle = CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return "cannot create the temporary file " + PathText(temporaryPath) + ": " +
             SystemMessage(error);
    }
    TemporaryFile temporary(handle, temporaryPath);
    std::optional<std::string> writeFailure;
    std::optional<std::string> failure =
        Produce(produce, SinkInto(temporary.Handle(), writeFailure), writeFailure);
    // Flushed before the move, so that the target's name does not come to stand for content that
    // is not yet on the disk.
    if (!failure && !FlushFileBuffers(temporary.Handle())) {
      failure = "cannot flush " + PathText(temporaryPath) + ": " + SystemMessage(GetLastError());
    }
    // Closed before the move, which the system would refuse while this unshared handle is open.
    // The close also runs after a failure, but does not replace the earlier reason.
    if (!temporary.Close() && !failure) {
      failure = "cannot close " + PathText(temporaryPath) + ": " + SystemMessage(GetLastError());
    }
    if (failure) return failure;
    if (const DWORD error = MoveIntoPlace(temporaryPath, destination)) {
      return "cannot rename " + PathText(temporaryPath) + " into place: " + SystemMessage(error);
    }
    // The temporary name is free again after the move. Without this the destructor would delete
    // whatever another thread may have created under it since.
    temporary.Keep();
    return std::nullopt;
  }
  return "no free temporary name beside " + PathText(destination);
}

std::optional<std::string> Replace(const std::filesystem::path& target,
                                   const ContentProducer& produce) {
  switch (KindOf(target)) {
    case TargetKind::kFolder: return std::string("it is a folder");
    case TargetKind::kDevice: return WriteDirectly(target, produce);
    case TargetKind::kMissingOrFile: break;
  }
  const auto followed = FollowLinks(target);
  if (const std::string* failure = std::get_if<std::string>(&followed)) return *failure;
  return WriteAndRename(std::get<std::filesystem::path>(followed), produce);
}

#else

std::string SystemMessage(int code) { return std::strerror(code); }

// Closes the descriptor and, unless kept, removes the temporary file, also when the
// producer throws.
class TemporaryFile {
 public:
  TemporaryFile(int descriptor, std::filesystem::path path)
      : descriptor_(descriptor), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    Close();
    if (!kept_) ::unlink(path_.c_str());
  }
  int Descriptor() const { return descriptor_; }
  // 0, or the error number.
  int Close() {
    // Makes a second close harmless, as when the destructor runs after WriteAndRename has closed
    // the descriptor.
    if (descriptor_ < 0) return 0;
    const int closed = ::close(descriptor_);
    // Forgotten even when close() failed: on Linux the number is released anyway and may soon
    // belong to another file.
    descriptor_ = -1;
    return closed == 0 ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  int descriptor_;
  std::filesystem::path path_;
  bool kept_ = false;
};

ContentSink SinkInto(int descriptor, std::optional<std::string>& failure) {
  return [descriptor, &failure](std::string_view piece) {
    while (!failure && !piece.empty()) {
      const ssize_t wrote = ::write(descriptor, piece.data(), piece.size());
      if (wrote < 0) {
        // A signal came before any byte was taken, so the same piece is simply tried again.
        if (errno == EINTR) continue;
        failure = SystemMessage(errno);
      } else if (wrote == 0) {
        // A write of nothing sets no errno; EIO stands in for it, and the loop ends instead of
        // spinning.
        failure = SystemMessage(EIO);
      } else {
        // A write may take only part: if 4 of 10 bytes went out, the next round offers the other
        // 6.
        piece.remove_prefix(static_cast<std::size_t>(wrote));
      }
    }
    return !failure;
  };
}

// The rename itself lives in the folder: flush that too, as far as the system allows.
void FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place by now, so trouble with flushing the folder is not reported
  // as a failure.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Nothing to replace: the content goes straight into the device or pipe.
std::optional<std::string> WriteDirectly(const std::filesystem::path& target,
                                         const ContentProducer& produce) {
  // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal of the process.
  // Without O_CREAT, a target that has vanished since the check is an error and is not created as
  // a plain file.
  const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return "cannot open it: " + SystemMessage(errno);
  std::optional<std::string> writeFailure;
  std::optional<std::string> failure;
  try {
    failure = Produce(produce, SinkInto(descriptor, writeFailure), writeFailure);
  } catch (...) {
    ::close(descriptor);
    throw;
  }
  if (::close(descriptor) != 0 && !failure) failure = "cannot close it: " + SystemMessage(errno);
  return failure;
}

std::optional<std::string> WriteAndRename(const std::filesystem::path& destination,
                                          const ContentProducer& produce) {
  // A file that is replaced keeps its permissions: a private file stays private.
  struct stat existing {};
  // Only a regular file has permissions to hand on; otherwise the new file keeps those it is
  // created with.
  const bool replacesFile = ::stat(destination.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const auto process = static_cast<unsigned long>(::getpid());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::filesystem::path temporaryPath = TemporaryPath(destination, process, attempt);
    // O_EXCL refuses a name that exists, even as a symbolic link. The umask takes its bits off
    // 0666, which gives a new file the usual permissions.
    const int descriptor =
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      return "cannot create the temporary file " + PathText(temporaryPath) + ": " +
             SystemMessage(errno);
    }
    TemporaryFile temporary(descriptor, temporaryPath);
    // Unlike the mode given to open(), this one is not cut by the umask. The mask drops the file
    // type and the set-ID and sticky bits: 0100640 becomes 0640.
    if (replacesFile && ::fchmod(descriptor, existing.st_mode & 0777) != 0) {
      return "cannot give " + PathText(temporaryPath) + " the permissions of the file it replaces: " +
             SystemMessage(errno);
    }
    std::optional<std::string> writeFailure;
    std::optional<std::string> failure =
        Produce(produce, SinkInto(descriptor, writeFailure), writeFailure);
    // The content must reach the disk before the rename does, or a crash could leave the target's
    // name on an incomplete file.
    if (!failure && ::fsync(descriptor) != 0) {
      failure = "cannot flush " + PathText(temporaryPath) + ": " + SystemMessage(errno);
    }
    // Some file systems, NFS among them, report a failed write only on closing, so the result is
    // checked while the old file is still in place.
    if (const int closeError = temporary.Close(); closeError != 0 && !failure) {
      failure = "cannot close " + PathText(temporaryPath) + ": " + SystemMessage(closeError);
    }
    if (failure) return failure;
    if (::rename(temporaryPath.c_str(), destination.c_str()) != 0) {
      return "cannot rename " + PathText(temporaryPath) + " into place: " + SystemMessage(errno);
    }
    temporary.Keep();
    // A bare name such as doc.json has an empty parent path, which open() would refuse; its folder
    // is the current one.
    FlushFolder(destination.parent_path().empty() ? std::filesystem::path(".")
                                                  : destination.parent_path());
    return std::nullopt;
  }
  return "no free temporary name beside " + PathText(destination);
}

std::optional<std::string> Replace(const std::filesystem::path& target,
                                   const ContentProducer& produce) {
  // stat() follows links the way opening would, /proc's links to pipes included.
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return std::string("it is a folder");
    // Tested before links are resolved by hand, because the text of a /proc link to a pipe is no
    // path that could be opened.
    if (!S_ISREG(status.st_mode)) return WriteDirectly(target, produce);
  } else if (errno != ENOENT) {
    // ENOENT goes on, as it means a missing target or a dangling link whose end is to be created.
    // Other errors, such as a folder that may not be searched, stop here.
    return SystemMessage(errno);
  }
  const auto followed = FollowLinks(target);
  if (const std::string* failure = std::get_if<std::string>(&followed)) return *failure;
  return WriteAndRename(std::get<std::filesystem::path>(followed), produce);
}

#endif

}  // namespace

std::optional<std::string> ReplaceFileContent(const std::filesystem::path& target,
                                       const ContentProducer& produce) {
  return Replace(target, produce);
}

std::optional<std::string> ReplaceFileContent(const std::filesystem::path& target,
                                       std::string_view content) {
  // The sink's answer can be ignored, because Produce looks at the write failure itself. Capturing
  // the view is enough, as Replace runs the producer before it returns.
  return Replace(target, [content](const ContentSink& write) -> std::optional<std::string> {
    write(content);
    return std::nullopt;
  });
}

}  // namespace zelta::host
