/*
 * Turns the argument list into either filled-in import settings or a message saying what is wrong,
 * and holds the usage text. One pass goes left to right and stops at the first problem or help
 * option, so an earlier mistake wins over a later --help. Whether both paths were given is checked
 * after the loop, since options and input may come in any order.
 */
#include "tools/zelta-import/import_arguments.h"

#include <charconv>

#include "importer/import_limits.h"

namespace zelta::import_tool {

std::variant<ImportArguments, std::string> ParseImportArguments(std::span<const std::string> arguments) {
  ImportArguments parsed;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    const bool hasValue = index + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      return parsed;
    }
    if (argument == "-o" || argument == "--output") {
      if (!hasValue) return argument + " needs a file name";
      if (!parsed.outputPath.empty()) return std::string("the output is given twice");
      // The value is taken whatever it looks like: "-o --page" names the output "--page".
      parsed.outputPath = arguments[++index];
    } else if (argument == "--page") {
      if (!hasValue) return std::string("--page needs a page number");
      const std::string& value = arguments[++index];
      int page = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), page);
      // from_chars stops at the first character that is not a digit: "2x" gives 2 with end before
      // the x, so it is refused, while "0" fails the range.
      if (error != std::errc() || end != value.data() + value.size() || page < 1 || page > importer::kMaxPages) {
        return "--page needs a page number from 1 to " + std::to_string(importer::kMaxPages) + ", not '" + value + "'";
      }
      parsed.page = page;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is too short to get here and is taken as the input path.
      return "unknown option '" + argument + "'";
    } else {
      if (!parsed.inputPath.empty()) return "more than one input file ('" + argument + "')";
      parsed.inputPath = argument;
    }
  }
  if (parsed.inputPath.empty()) return std::string("no input file given");
  if (parsed.outputPath.empty()) return std::string("no output given (-o DOCUMENT.json)");
  return parsed;
}

const char* ImportUsage() {
  return "usage: zelta-import INPUT -o DOCUMENT.json [--page N]\n"
         "Reads an SVG, PDF or PDF-compatible .ai file and writes it as a stand-in host document.\n"
         "  -o, --output FILE  the document to write (written whole or not at all)\n"
         "  --page N           the page of a PDF to read (default 1)\n"
         "  -h, --help         this text\n"
         "Warnings name what the document could not keep. Exit status: 0 written, 1 refused, 2 usage.\n"
         "zelta-import is licensed under the GNU AGPL, version 3 or later (it links MuPDF).\n";
}

}  // namespace zelta::import_tool
