#pragma once
// Which inputs are artwork for zelta-import (SVG, PDF, PDF-compatible .ai) rather than JSON
// documents. The name's extension decides where it is one of those; otherwise the first
// bytes do, as zelta-import tells them: "%PDF-" within the first kilobyte, PostScript, gzip,
// or XML (a '<' first). A JSON document starts with '{'.
#include <string>
#include <string_view>

namespace zelta::cli {

inline constexpr std::size_t kArtworkHeadBytes = 1024;

// fileName: the input's name as given; head: its first kArtworkHeadBytes bytes (or fewer).
bool IsArtwork(std::string_view fileName, std::string_view head);

// The same for the file at path (UTF-8); an unreadable file is told by its name alone.
bool IsArtworkFile(const std::string& path);

}  // namespace zelta::cli
