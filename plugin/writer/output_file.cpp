/*
 * Puts a movable memory window between the caller's reads, writes and seeks and a sink that takes
 * bytes at given offsets. Open and Adopt close the earlier file first, then set up window_ and
 * stream_ together, so both are null while no file is open. Write hands its bytes to Store, which
 * copies them into the window and widens the dirty range; WriteBackDirty and EvictFront carry that
 * range to the sink. Failed sink writes do not stop this path: NoteFailure keeps the first failure
 * in status_, where callers find it after the void calls.
 */
#include "plugin/writer/output_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace zelta {

ModeText ModeTextOf(std::uint32_t flags) {
  ModeText mode;
  std::size_t length = 0;
  auto set = [&](const char* text) {
    length = std::strlen(text);
    std::memcpy(mode.text, text, length);
  };
  // A later access flag replaces an earlier one, because set restarts length: OpenUpdate |
  // OpenAppend | OpenBinary first stores "r+", then "a", and ends as "ab".
  if ((flags & OpenWrite) != 0) set("w");
  if ((flags & OpenUpdate) != 0) set("r+");
  if ((flags & OpenAppend) != 0) set("a");
  if ((flags & OpenText) != 0) mode.text[length++] = 't';
  if ((flags & OpenBinary) != 0) mode.text[length++] = 'b';
  mode.text[length] = '\0';
  return mode;
}

OutputFile::OutputFile(SinkOpener opener) : opener_(std::move(opener)) {}

// The qualified call names this class's Close, the one a virtual call would reach here anyway,
// since derived parts are already gone.
OutputFile::~OutputFile() { OutputFile::Close(); }

std::int32_t OutputFile::Tell() {
  if (stream_ == nullptr) return 0;
  // Positions are kept in 64 bits but reported in 32, so from 2 GiB on the answer stays at
  // 2147483647 instead of turning negative.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(position_, std::numeric_limits<std::int32_t>::max()));
}

const char* OutputFile::Name() { return name_; }

void OutputFile::SetName(const char* name) {
  std::size_t length = 0;
  // At most 255 bytes are kept, which leaves room for the terminator; a null name becomes the
  // empty string.
  if (name != nullptr) {
    while (length < kNameCapacity - 1 && name[length] != '\0') ++length;
    std::memcpy(name_, name, length);
  }
  name_[length] = '\0';
}

bool OutputFile::Open(const char* path, std::uint32_t flags) {
  Restart();
  const ModeText mode = ModeTextOf(flags);
  if (path == nullptr || !opener_) {
    NoteFailure(FileStatus::OpenFailed);
    return false;
  }
  // The window first: when memory is short no file is created at all.
  window_.reset(new (std::nothrow) std::uint8_t[kWindowCapacity]);
  if (window_ != nullptr) stream_ = opener_(path, mode.text);
  if (stream_ == nullptr) {
    window_.reset();
    NoteFailure(FileStatus::OpenFailed);
    return false;
  }
  append_ = mode.text[0] == 'a';
  // A 'w' mode empties the file, so end_ stays 0 from Restart. Other modes ask the sink for the
  // length; if that fails, the file still opens with end_ at 0 and the failure noted.
  if (mode.text[0] != 'w') {
    const std::int64_t length = stream_->Length();
    if (length < 0) NoteFailure(FileStatus::SeekFailed);
    end_ = std::max<std::int64_t>(length, 0);
  }
  return true;
}

bool OutputFile::Adopt(std::unique_ptr<FileSink> sink) {
  Restart();
  if (sink != nullptr) window_.reset(new (std::nothrow) std::uint8_t[kWindowCapacity]);
  // Restart has left window_ null, so this one test catches both a null sink and a failed
  // allocation.
  if (window_ == nullptr) {
    // The sink goes with this call; its file, created by the caller, is the caller's to remove.
    NoteFailure(FileStatus::OpenFailed);
    return false;
  }
  stream_ = std::move(sink);
  return true;
}

void OutputFile::Restart() {
  // Close must come before the status is cleared, or a failure while closing the old file would be
  // charged to the new one.
  OutputFile::Close();
  status_ = FileStatus::Ok;
  position_ = 0;
  end_ = 0;
}

std::int32_t OutputFile::Seek(std::int32_t offset, std::int32_t origin) {
  if (stream_ == nullptr) return Tell();
  std::int64_t base = 0;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = position_;
      break;
    case 2:
      base = end_;
      break;
    default:
      // As the runtime does with an unknown origin: the seek fails and nothing moves.
      NoteFailure(FileStatus::SeekFailed);
      return Tell();
  }
  // The sum is taken in 64 bits, so it cannot wrap. A target past end_ is accepted and end_ moves
  // only when something is written there; a negative target leaves the position alone.
  const std::int64_t target = base + offset;
  if (target < 0) {
    NoteFailure(FileStatus::SeekFailed);
  } else {
    position_ = target;
  }
  return Tell();
}

void OutputFile::SetSize(std::int32_t value) { size_ = static_cast<std::uint32_t>(value); }

std::int32_t OutputFile::Size() { return static_cast<std::int32_t>(size_); }

std::int32_t OutputFile::Read(void* buffer, std::int32_t count) {
  if (stream_ == nullptr || count <= 0) return 0;
  // The sink must hold everything written before it can be read back.
  WriteBackDirty();
  const std::int64_t got = stream_->ReadAt(position_, static_cast<std::uint8_t*>(buffer),
                                           static_cast<std::size_t>(count));
  if (got < 0) {
    NoteFailure(FileStatus::ReadFailed);
    return 0;
  }
  position_ += got;
  return static_cast<std::int32_t>(got);
}

void OutputFile::Write(const void* buffer, std::int32_t count) {
  if (stream_ == nullptr) return;
  if (count < 0) {
    NoteFailure(FileStatus::WriteFailed);
    return;
  }
  if (count == 0) return;
  // In append mode bytes land at the end wherever Seek left the position, so the position is moved
  // first to keep Tell and end_ in agreement with the file.
  if (append_) position_ = end_;
  Store(position_, static_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(count));
  position_ += count;
  end_ = std::max(end_, position_);
  const auto told = static_cast<std::uint32_t>(Tell());
  // size_ is a high-water mark here: going back to patch earlier bytes does not lower it.
  if (told > size_) size_ = told;
}

void OutputFile::Close() {
  if (stream_ == nullptr) return;
  WriteBackDirty();
  // The sink is closed explicitly before it is released, because its destructor has no way to
  // report a failure. The status outlives Close, so it can still be asked for afterwards.
  if (!stream_->Close()) NoteFailure(FileStatus::CloseFailed);
  stream_.reset();
  window_.reset();
  windowStart_ = 0;
  windowFill_ = 0;
  dirtyBegin_ = dirtyEnd_ = 0;
  lastWriteThroughEnd_ = -1;
  position_ = 0;
  end_ = 0;
  append_ = false;
}

void OutputFile::Flush() {
  if (stream_ == nullptr) return;
  WriteBackDirty();
  if (!stream_->Flush()) NoteFailure(FileStatus::FlushFailed);
}

void OutputFile::NoteFailure(FileStatus failure) {
  if (status_ == FileStatus::Ok) status_ = failure;
}

void OutputFile::Store(std::int64_t position, const std::uint8_t* data, std::size_t count) {
  if (window_ == nullptr) {
    WriteThrough(position, data, count);
    return;
  }
  const std::int64_t windowEnd = windowStart_ + static_cast<std::int64_t>(windowFill_);
  if (windowFill_ == 0) {
    // A position equal to windowEnd simply extends the window. One beyond it would leave a gap of
    // bytes never stored, which a later write-back could send to the file.
    RestartWindow(position);
  } else if (position < windowStart_ || position > windowEnd) {
    // A small write before the window, such as the header patch of a tag longer than the
    // window, goes straight to the sink and leaves the window as it is; a run of them, or any
    // other jump, moves the window.
    const bool beforeWindow = position + static_cast<std::int64_t>(count) <= windowStart_;
    // The last test spots a run: after a patch at 100 of 4 bytes, a write at 104 continues it and
    // moves the window there, while one at 50 still goes straight through.
    if (beforeWindow && count <= kSinkPiece && position != lastWriteThroughEnd_) {
      WriteThrough(position, data, count);
      return;
    }
    RestartWindow(position);
  }
  auto offset = static_cast<std::size_t>(position - windowStart_);
  while (count > 0) {
    // With the window at file offset 0, 5 bytes written at 131070 fill the last 2 places; eviction
    // then brings offset from 131072 down to 65536 and the other 3 go there.
    if (offset == kWindowCapacity) {
      EvictFront();
      offset -= kSinkPiece;
    }
    const std::size_t take = std::min(count, kWindowCapacity - offset);
    std::memcpy(window_.get() + offset, data, take);
    if (dirtyEnd_ == dirtyBegin_) {
      dirtyBegin_ = offset;
      dirtyEnd_ = offset + take;
    } else {
      // One range covers both writes and whatever lies between them. Those bytes are in the window
      // already, so sending them again changes nothing: [100, 200) joined by 4 bytes at 10 becomes
      // [10, 200).
      dirtyBegin_ = std::min(dirtyBegin_, offset);
      dirtyEnd_ = std::max(dirtyEnd_, offset + take);
    }
    offset += take;
    windowFill_ = std::max(windowFill_, offset);
    data += take;
    count -= take;
  }
}

void OutputFile::WriteThrough(std::int64_t position, const std::uint8_t* data, std::size_t count) {
  if (!stream_->WriteAt(position, data, count)) NoteFailure(FileStatus::WriteFailed);
  lastWriteThroughEnd_ = position + static_cast<std::int64_t>(count);
}

void OutputFile::RestartWindow(std::int64_t position) {
  // The dirty offsets are relative to windowStart_, so they must be written out before it changes.
  WriteBackDirty();
  windowStart_ = position;
  windowFill_ = 0;
  lastWriteThroughEnd_ = -1;
}

void OutputFile::WriteBackDirty() {
  if (dirtyEnd_ == dirtyBegin_) return;
  if (!stream_->WriteAt(windowStart_ + static_cast<std::int64_t>(dirtyBegin_),
                        window_.get() + dirtyBegin_, dirtyEnd_ - dirtyBegin_)) {
    NoteFailure(FileStatus::WriteFailed);
  }
  // The range is cleared even when the write failed, so those bytes are not tried again and only
  // the status tells of the loss.
  dirtyBegin_ = dirtyEnd_ = 0;
}

// Hands the front 64 KiB of a full window to the sink and slides the rest down.
void OutputFile::EvictFront() {
  // Only the dirty bytes of the front piece are written. With [60000, 131072) dirty, 5536 bytes go
  // out and the range becomes [0, 65536) once the window has slid.
  if (dirtyBegin_ < kSinkPiece && dirtyEnd_ > dirtyBegin_) {
    const std::size_t end = std::min(dirtyEnd_, kSinkPiece);
    if (!stream_->WriteAt(windowStart_ + static_cast<std::int64_t>(dirtyBegin_),
                          window_.get() + dirtyBegin_, end - dirtyBegin_)) {
      NoteFailure(FileStatus::WriteFailed);
    }
  }
  if (dirtyEnd_ > kSinkPiece) {
    dirtyBegin_ = std::max(dirtyBegin_, kSinkPiece) - kSinkPiece;
    dirtyEnd_ -= kSinkPiece;
  } else {
    dirtyBegin_ = dirtyEnd_ = 0;
  }
  std::memmove(window_.get(), window_.get() + kSinkPiece, windowFill_ - kSinkPiece);
  windowFill_ -= kSinkPiece;
  windowStart_ += static_cast<std::int64_t>(kSinkPiece);
}

}  // namespace zelta
