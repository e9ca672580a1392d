#pragma once
// zelta-import's command line: INPUT -o DOCUMENT.json [--page N], or --help.
#include <span>
#include <string>
#include <variant>

namespace zelta::import_tool {

struct ImportArguments {
  bool help = false;
  std::string inputPath;
  std::string outputPath;
  int page = 1;
};

// The arguments after the program name, or what is wrong with them.
std::variant<ImportArguments, std::string> ParseImportArguments(std::span<const std::string> arguments);
const char* ImportUsage();

}  // namespace zelta::import_tool
