/*
 * Creates a file that must not exist yet and wraps its system handle in a FileSink, with one
 * implementation for Windows and one for POSIX. Reads and writes carry their own offset, so no
 * call depends on a file position left by another. Both loop until the full count has moved, since
 * the system may move less in one call. The sink owns the handle: Close syncs and releases it, and
 * the destructor releases it, without syncing, when Close was not called.
 */
#include "plugin/writer/new_file_sink.h"

#include <new>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace zelta {
namespace {

#if defined(_WIN32)

// One system call moves at most this much, so that the count fits a DWORD.
constexpr std::size_t kLargestTransfer = 1u << 30;

// Splits the offset into the two 32-bit halves Windows expects: 5 GiB, 0x140000000, gives Offset
// 0x40000000 and OffsetHigh 1.
OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return position;
}

class NewFileSink final : public FileSink {
 public:
  explicit NewFileSink(HANDLE file) : file_(file) {}
  ~NewFileSink() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  NewFileSink(const NewFileSink&) = delete;
  NewFileSink& operator=(const NewFileSink&) = delete;

  bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) override {
    if (file_ == INVALID_HANDLE_VALUE || offset < 0) return false;
    while (count > 0) {
      OVERLAPPED position = At(offset);
      // A count of 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB.
      const auto piece = static_cast<DWORD>(count < kLargestTransfer ? count : kLargestTransfer);
      DWORD written = 0;
      // A write that moves nothing counts as a failure, or the loop would never end. Pieces
      // written before a failure stay in the file.
      if (!WriteFile(file_, data, piece, &written, &position) || written == 0) return false;
      data += written;
      count -= written;
      offset += written;
    }
    return true;
  }

  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) override {
    if (file_ == INVALID_HANDLE_VALUE || offset < 0) return -1;
    std::int64_t total = 0;
    while (count > 0) {
      OVERLAPPED position = At(offset);
      const auto piece = static_cast<DWORD>(count < kLargestTransfer ? count : kLargestTransfer);
      DWORD got = 0;
      if (!ReadFile(file_, data, piece, &got, &position)) {
        // A positioned read that starts at the end of the file fails with this error instead of
        // reading 0 bytes. It ends the loop normally, and what was read so far is returned.
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return -1;
      }
      if (got == 0) break;
      data += got;
      count -= got;
      offset += got;
      total += got;
    }
    return total;
  }

  std::int64_t Length() override {
    LARGE_INTEGER size{};
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) return -1;
    return size.QuadPart;
  }

  // Nothing is held back here: every write is already the system's.
  bool Flush() override { return file_ != INVALID_HANDLE_VALUE; }

  bool Close() override {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    // The handle is closed even when the flush fails, and either failure makes the result false.
    const bool flushed = FlushFileBuffers(file_) != 0;
    const bool closed = CloseHandle(file_) != 0;
    // Marks the handle as gone, so that the destructor does not close it again and later calls
    // fail.
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

 private:
  HANDLE file_;
};

#else

class NewFileSink final : public FileSink {
 public:
  explicit NewFileSink(int descriptor) : descriptor_(descriptor) {}
  ~NewFileSink() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  NewFileSink(const NewFileSink&) = delete;
  NewFileSink& operator=(const NewFileSink&) = delete;

  bool WriteAt(std::int64_t offset, const std::uint8_t* data, std::size_t count) override {
    if (descriptor_ < 0 || offset < 0) return false;
    while (count > 0) {
      const ssize_t written = ::pwrite(descriptor_, data, count, static_cast<off_t>(offset));
      // A signal arrived before anything was written, so the same piece is tried again.
      if (written < 0 && errno == EINTR) continue;
      // Zero is a failure too, because count would not shrink and the loop would not end.
      if (written <= 0) return false;
      data += written;
      count -= static_cast<std::size_t>(written);
      offset += written;
    }
    return true;
  }

  std::int64_t ReadAt(std::int64_t offset, std::uint8_t* data, std::size_t count) override {
    if (descriptor_ < 0 || offset < 0) return -1;
    std::int64_t total = 0;
    while (count > 0) {
      const ssize_t got = ::pread(descriptor_, data, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // An error after some pieces gives -1, not the partial total; only the end of the file gives
      // a short count.
      if (got < 0) return -1;
      if (got == 0) break;
      data += got;
      count -= static_cast<std::size_t>(got);
      offset += got;
      total += got;
    }
    return total;
  }

  std::int64_t Length() override {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) return -1;
    return static_cast<std::int64_t>(status.st_size);
  }

  // Nothing is held back here: every write is already the system's.
  bool Flush() override { return descriptor_ >= 0; }

  bool Close() override {
    if (descriptor_ < 0) return false;
    // Synced while the descriptor is still open; a failure here does not keep it from being
    // closed.
    const bool synced = ::fsync(descriptor_) == 0;
    // close() is not retried: the descriptor is gone whatever it answers.
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return synced && closed;
  }

 private:
  int descriptor_;
};

#endif

}  // namespace

#if defined(_WIN32)

std::unique_ptr<FileSink> CreateNewFileSink(const char* path, std::int32_t /*permissions*/,
                                            NewFileResult& result) {
  // Set first, so that each early return reports a failure unless it names a better reason.
  result = NewFileResult::Failed;
  // No sharing: nobody else opens the file while it is being written.
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) result = NewFileResult::NameTaken;
    return nullptr;
  }
  std::unique_ptr<FileSink> sink(new (std::nothrow) NewFileSink(file));
  if (sink == nullptr) {
    CloseHandle(file);
    // Deleted only after closing, since a file opened without sharing cannot be deleted while its
    // handle is open.
    DeleteFileA(path);
    return nullptr;
  }
  result = NewFileResult::Created;
  return sink;
}

#else

std::unique_ptr<FileSink> CreateNewFileSink(const char* path, std::int32_t permissions,
                                            NewFileResult& result) {
  result = NewFileResult::Failed;
  int descriptor = -1;
  do {
    // O_EXCL makes the check for an existing name and the creation one step. The process's umask
    // takes its bits off 0666: with 022 the file gets 0644.
    descriptor = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    if (errno == EEXIST) result = NewFileResult::NameTaken;
    return nullptr;
  }
  std::unique_ptr<FileSink> sink;
  // The umask does not apply to fchmod, so the file gets exactly the bits asked for.
  if (permissions == kNewFilePermissions ||
      ::fchmod(descriptor, static_cast<mode_t>(permissions)) == 0) {
    sink.reset(new (std::nothrow) NewFileSink(descriptor));
  }
  // Reached with no sink when either the mode could not be set or memory ran out; result is still
  // Failed, and the new file is removed.
  if (sink == nullptr) {
    ::close(descriptor);
    ::unlink(path);
    return nullptr;
  }
  result = NewFileResult::Created;
  return sink;
}

#endif

}  // namespace zelta
