/*
 * Turns the command line into a RenderArguments or, at the first argument it cannot accept, into a
 * message. One pass runs from left to right: an option that takes a value consumes the next
 * argument by advancing the index, and what is no option is the document. The two required parts
 * are checked only after the loop, so their order is free.
 */
#include "tools/zelta-render/render_arguments.h"

#include "tools/arguments/positive_number.h"

namespace zelta::render {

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
    // Returns at once, so the document and output may be missing and later arguments go unread; an
    // error earlier on the line still wins.
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      return parsed;
    }
    if (argument == "-o") {
      // The value is taken whatever it looks like: "-o --help" names a file "--help".
      if (!hasValue || arguments[i + 1].empty()) return std::string("-o needs a file name");
      if (haveOutput) return std::string("-o given twice");
      parsed.pngPath = arguments[++i];
      haveOutput = true;
    } else if (argument == "--scale") {
      // A missing value and an unusable one share the message below. A repeated --scale is
      // accepted, and the last one counts.
      const std::optional<double> scale = hasValue ? tools::ParsePositiveNumber(arguments[i + 1]) : std::nullopt;
      if (!scale) {
        return std::string("--scale needs a positive number");
      }
      parsed.scale = *scale;
      ++i;
    } else if (argument == "--area") {
      // A missing value becomes an empty string, which matches no mode and so ends in the error
      // below.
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
      // A lone "-" does not get here; it is taken as the document's name.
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
