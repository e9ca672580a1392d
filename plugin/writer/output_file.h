#pragma once
// The buffered binary output file under the tag stream.
//
// Bytes collect in a 128 KiB window of the file held in memory and reach the sink in 64 KiB
// pieces from the window's front, so the last 64 KiB or more written always stay in memory:
// seeking back there to patch a tag header and forth again costs no system call, and a long
// run of small tags costs one sink write per 64 KiB of file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "plugin/writer/file_sink.h"
#include "plugin/writer/stdio_file_sink.h"

namespace zelta {

enum OpenFlags : std::uint32_t {
  OpenWrite = 0x0001,
  OpenUpdate = 0x0002,
  OpenAppend = 0x2000,
  OpenText = 0x4000,
  OpenBinary = 0x8000,
};

// The C runtime mode text for flags, e.g. "wb" for OpenWrite | OpenBinary; empty without any
// of the three access flags.
struct ModeText {
  char text[8] = {};  // the longest is "r+tb"
};
ModeText ModeTextOf(std::uint32_t flags);

// First failure met since the file was opened; kept until the next Open.
enum class FileStatus : std::uint8_t {
  Ok,
  OpenFailed,
  WriteFailed,
  ReadFailed,
  SeekFailed,
  FlushFailed,
  CloseFailed,
};

class OutputFile {
 public:
  static constexpr std::int32_t kNameCapacity = 256;
  static constexpr std::size_t kSinkPiece = 64 * 1024;
  static constexpr std::size_t kWindowCapacity = 2 * kSinkPiece;

  explicit OutputFile(SinkOpener opener = OpenStdioSink);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  virtual std::int32_t Tell();
  virtual const char* Name();
  virtual void SetName(const char* name);
  virtual bool Open(const char* path, std::uint32_t flags);
  // Writes through a sink its caller has opened on a new, empty file, as Open with OpenWrite
  // would; false, with the sink released, when sink is null or no memory is left.
  bool Adopt(std::unique_ptr<FileSink> sink);
  // origin 0 start, 1 current, 2 end; returns Tell().
  virtual std::int32_t Seek(std::int32_t offset, std::int32_t origin);
  virtual void SetSize(std::int32_t value);
  virtual std::int32_t Size();
  virtual std::int32_t Read(void* buffer, std::int32_t count);
  virtual void Write(const void* buffer, std::int32_t count);
  virtual void Close();
  virtual void Flush();
  virtual ~OutputFile();

  FileStatus Status() const { return status_; }
  bool Failed() const { return status_ != FileStatus::Ok; }

 private:
  // Closes what is open and forgets the failures and positions of an earlier file.
  void Restart();
  void NoteFailure(FileStatus failure);
  void Store(std::int64_t position, const std::uint8_t* data, std::size_t count);
  void WriteThrough(std::int64_t position, const std::uint8_t* data, std::size_t count);
  void RestartWindow(std::int64_t position);
  void WriteBackDirty();
  void EvictFront();

  char name_[kNameCapacity] = {};
  std::unique_ptr<FileSink> stream_;
  std::uint32_t size_ = 0;

  SinkOpener opener_;
  FileStatus status_ = FileStatus::Ok;
  bool append_ = false;
  std::int64_t position_ = 0;
  // Length of the file as far as this object knows, buffered bytes included.
  std::int64_t end_ = 0;
  // The window: bytes [windowStart_, windowStart_ + windowFill_) of the file, all of them written
  // by us; [dirtyBegin_, dirtyEnd_) of it has not reached the sink yet.
  std::unique_ptr<std::uint8_t[]> window_;
  std::int64_t windowStart_ = 0;
  std::size_t windowFill_ = 0;
  std::size_t dirtyBegin_ = 0;
  std::size_t dirtyEnd_ = 0;
  // End of the last write that went straight to the sink before the window, -1 when none.
  std::int64_t lastWriteThroughEnd_ = -1;
};

}  // namespace zelta
