#pragma once
// What an import gives: the document, or why there is none, and the warnings that name what
// the document could not keep.
#include <memory>
#include <string>
#include <vector>

#include "host/document/document.h"

namespace zelta::importer {

struct ImportResult {
  std::unique_ptr<host::Document> document;  // null when the input was refused
  std::string error;
  std::vector<std::string> warnings;
};

}  // namespace zelta::importer
