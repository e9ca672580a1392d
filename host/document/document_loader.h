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

DocumentLoad LoadDocumentText(std::string_view text);
DocumentLoad LoadDocumentJson(const nlohmann::json& value);
// Messages start with the file's name.
DocumentLoad LoadDocumentFile(const std::filesystem::path& file);

}  // namespace zelta::host
