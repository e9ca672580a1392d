#pragma once
// A FileSink over a file the system creates for it. Creation fails when anything already has
// the name, a dangling link included, so the bytes can only reach a file this call made.
// Closing takes the bytes to the disk before the file is let go, so a file that closed without
// a failure is complete on the disk.
#include <cstdint>
#include <memory>

#include "plugin/writer/file_sink.h"

namespace zelta {

enum class NewFileResult : std::uint8_t { Created, NameTaken, Failed };

// No permission bits given: the file gets what any new file gets.
inline constexpr std::int32_t kNewFilePermissions = -1;

// Creates path for reading and writing. permissions, when not kNewFilePermissions, are the
// POSIX mode bits the file is given (Windows has none to give). Null, with result saying
// why, when it cannot be created; nothing is left behind then.
std::unique_ptr<FileSink> CreateNewFileSink(const char* path, std::int32_t permissions,
                                            NewFileResult& result);

}  // namespace zelta
