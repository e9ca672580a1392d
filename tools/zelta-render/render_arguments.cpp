#include "tools/zelta-render/render_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zelta::render {
namespace {

// A positive finite number written out in full.
bool ParseScale(const std::string& text, double& scale) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  if (!std::isfinite(value) || value <= 0.0) return false;
  scale = value;
  return true;
}

}  // namespace

const char* RenderUsage() {
  return "usage: zelta-render DOCUMENT.json -o IMAGE.png [--scale S] [--area artboard|content|border]\n"
         "  -o PATH        where to write the PNG image\n"
         "  --scale S      pixels per point (default 1)\n"
         "  --area MODE    the movie's frame: artboard (default), content, or border (content\n"
         "                 with 20 points around it)\n"
         "exit status: 0 written, 1 the document cannot be loaded, drawn or written, 2 usage error\n";
}

std::variant<RenderArguments, std::string> ParseRenderArguments(std::span<const std::string> arguments) {
  RenderArguments parsed;
  bool haveDocument = false;
  bool haveOutput = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      return parsed;
    }
    if (argument == "-o") {
      if (!hasValue || arguments[i + 1].empty()) return std::string("-o needs a file name");
      if (haveOutput) return std::string("-o given twice");
      parsed.pngPath = arguments[++i];
      haveOutput = true;
    } else if (argument == "--scale") {
      if (!hasValue || !ParseScale(arguments[i + 1], parsed.scale)) {
        return std::string("--scale needs a positive number");
      }
      ++i;
    } else if (argument == "--area") {
      const std::string value = hasValue ? arguments[i + 1] : std::string();
      if (value == "artboard") {
        parsed.area = MovieArea::kArtboard;
      } else if (value == "content") {
        parsed.area = MovieArea::kContent;
      } else if (value == "border") {
        parsed.area = MovieArea::kBorder;
      } else {
        return std::string("--area takes artboard, content or border");
      }
      ++i;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return "unknown option " + argument;
    } else if (argument.empty()) {
      return std::string("the document's file name is empty");
    } else if (haveDocument) {
      return "more than one document given: " + argument;
    } else {
      parsed.documentPath = argument;
      haveDocument = true;
    }
  }
  if (!haveDocument) return std::string("no document given");
  if (!haveOutput) return std::string("no output given (-o IMAGE.png)");
  return parsed;
}

}  // namespace zelta::render
