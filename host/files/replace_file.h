#pragma once
// Writing a file so that it appears complete or not at all. The content goes to a new
// temporary file in the target's folder ("<name>.tmp-<process>-<n>"), is flushed to the
// disk, and the temporary file is renamed over the target only when everything was written;
// a failure removes the temporary file and leaves the target as it was. Readers, a crash at
// any moment and a second writer racing for the same target all see either the old file or
// one whole new one. What the target is decides how it is written:
//   missing, or a regular file   replaced as above (an existing file's permissions are kept)
//   a symbolic link              followed (a chain too): the file it leads to is replaced,
//                                the link stays; a dangling link's target is created
//   a device or a pipe           opened and written directly (there is nothing to replace:
//                                /dev/null swallows the content, /dev/full fails the write)
//   a folder                     refused
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::host {

// Takes the next piece of the content; false when it could not be written (the reason is
// kept and becomes the result of ReplaceFileContent).
using ContentSink = std::function<bool(std::string_view piece)>;
// Hands the whole content to the sink, piece by piece. None when it is complete, else why
// not: the file is then not replaced.
using ContentProducer = std::function<std::optional<std::string>(const ContentSink& write)>;

// (Not "ReplaceFile": windows.h makes that name a macro.)
// None on success, else why the file was not written: the producer's own message, or one
// that names what failed ("it is a folder", "cannot create the temporary file ...: ...",
// "No space left on device", ...). The folder must exist.
std::optional<std::string> ReplaceFileContent(const std::filesystem::path& target,
                                       const ContentProducer& produce);
std::optional<std::string> ReplaceFileContent(const std::filesystem::path& target,
                                       std::string_view content);

}  // namespace zelta::host
