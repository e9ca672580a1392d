#pragma once
// FileSink over an unbuffered C runtime stream: OutputFile does the buffering itself.
#include <memory>

#include "plugin/writer/file_sink.h"

namespace zelta {

// Opens path with the mode text and turns the stream's own buffer off; null when fopen fails.
std::unique_ptr<FileSink> OpenStdioSink(const char* path, const char* mode);

}  // namespace zelta
