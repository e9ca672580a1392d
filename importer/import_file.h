#pragma once
// Reads an SVG, PDF or PDF-compatible .ai file into a host document. The kind is told by the
// file's first bytes, not its name: PDF (also .ai) starts with "%PDF" near the beginning,
// SVG is XML text, possibly gzip-compressed.
#include <filesystem>
#include <string_view>

#include "importer/import_result.h"

namespace zelta::importer {

// page counts from 1; SVG files have one page.
ImportResult ImportFile(const std::filesystem::path& file, int page);

// The same for a file's bytes, read already (at most kMaxInputBytes); file names the place
// an SVG's relative references start from.
ImportResult ImportBytes(std::string_view bytes, const std::filesystem::path& file, int page);

}  // namespace zelta::importer
