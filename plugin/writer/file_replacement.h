#pragma once
// A movie replaces the file at its name in one step, and only once it is complete: its bytes
// go to a new temporary file in the target's folder, which is moved over the target when the
// export succeeds and removed when it fails. Readers, and an export running at the same time,
// see the old file or a whole new one, never a part; of two exports to one name, the one that
// moves its file last wins.
//
// A name that already holds something other than a regular file (a device, a pipe) is written
// in place, as it cannot be replaced; a folder cannot be written at all. A symbolic link is
// followed, so that the file it names is replaced and the link stays.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "plugin/writer/file_sink.h"

namespace zelta {

// Room for a name once links are followed; a longer one is refused, never cut.
inline constexpr std::size_t kReplacementNameSize = 1024;

struct FileReplacement {
  // The file the movie ends up in: the target, links followed.
  char target[kReplacementNameSize] = {};
  // The new file the movie is written to; empty when target is written in place or nothing is
  // pending.
  char temporary[kReplacementNameSize] = {};
};

enum class PrepareResult : std::uint8_t {
  Ready,
  // A folder, a read-only file, a folder that cannot be written to, a link that leads nowhere.
  CannotWrite,
  // The followed target, or the temporary name beside it, does not fit kReplacementNameSize.
  NameTooLong,
};

// Finds where the movie for path goes and opens it for writing into sink: a new temporary
// file beside the target (given the target's permissions when it replaces one), or the target
// itself when it is a device or a pipe. Nothing is created unless the result is Ready.
PrepareResult PrepareReplacement(const char* path, FileReplacement& replacement,
                                 std::unique_ptr<FileSink>& sink);

// Moves the temporary file, written and closed, over the target. True when it was moved or
// nothing was pending; on failure the temporary file is removed and the target stays as it
// was.
bool CommitReplacement(FileReplacement& replacement);

// Removes the temporary file, if any; the target stays as it was.
void DiscardReplacement(FileReplacement& replacement);

}  // namespace zelta
