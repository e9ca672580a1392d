#pragma once
// Documents from JSON files (the format is described in docs/document-format.md). A document
// is checked completely while it is built; a refused document loads nothing, and the message
// names the line and column (syntax, nesting of the text) or the JSON path
// ("layers[1].art[3].style.fill.color.kind") and the problem.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/document/document.h"

namespace zelta::host {

struct DocumentLoad {
  std::unique_ptr<Document> document;  // null when the document was refused
  std::string error;
};

// Image files of raster art are named relative to folder (empty: the current folder).
DocumentLoad LoadDocumentText(std::string_view text, const std::filesystem::path& folder = {});
DocumentLoad LoadDocumentJson(const nlohmann::json& value, const std::filesystem::path& folder = {});
// Messages start with the file's name; image files are named relative to its folder.
DocumentLoad LoadDocumentFile(const std::filesystem::path& file);

}  // namespace zelta::host
