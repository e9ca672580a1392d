/*
 * Turns the words of the command line into the paths and settings of one preview run, or into a
 * message saying why they cannot be used. The parser walks the words once, left to right, and
 * steps over an option's value as it takes it, so a value is never read as an option or a movie
 * name. The first fault ends the walk; a missing movie or output is noticed only after the last
 * word.
 */
#include "tools/zmv-preview/preview_arguments.h"

#include "tools/arguments/positive_number.h"

namespace zelta::preview {

const char* PreviewUsage() {
  return "usage: zmv-preview MOVIE.zmv -o PREVIEW.png [--scale S] [--background white|checker]\n"
         "  -o PATH        where to write the PNG image\n"
         "  --scale S      pixels per point (default 1)\n"
         "  --background   white or checker instead of the movie's background colour\n"
         "exit status: 0 written, 1 the movie cannot be shown, 2 usage or file error\n";
}

std::variant<PreviewArguments, std::string> ParsePreviewArguments(
    std::span<const std::string> arguments) {
  PreviewArguments parsed;
  bool haveMovie = false;
  bool haveOutput = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Guards the reads of arguments[i + 1]: with three words and i at 2, 3 < 3 is false, so the
    // last word has no value.
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      // Skips the checks after the loop, so --help works without a movie; a fault in an earlier
      // word is still reported instead.
      parsed.help = true;
      return parsed;
    }
    if (argument == "-o") {
      if (!hasValue || arguments[i + 1].empty()) return "-o needs a file name";
      if (haveOutput) return std::string("-o given twice");
      parsed.pngPath = arguments[++i];
      haveOutput = true;
    } else if (argument == "--scale") {
      const std::optional<double> scale = hasValue ? tools::ParsePositiveNumber(arguments[i + 1]) : std::nullopt;
      if (!scale) {
        return std::string("--scale needs a positive number");
      }
      parsed.render.scale = *scale;
      ++i;
    } else if (argument == "--background") {
      const std::string value = hasValue ? arguments[i + 1] : std::string();
      if (value == "white") {
        parsed.render.backdrop = Backdrop::White;
      } else if (value == "checker") {
        parsed.render.backdrop = Backdrop::Checker;
      } else {
        return std::string("--background takes white or checker");
      }
      ++i;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return "unknown option " + argument;
    } else if (haveMovie) {
      return "more than one movie given: " + argument;
    } else if (argument.empty()) {
      return std::string("the movie's file name is empty");
    } else {
      parsed.moviePath = argument;
      haveMovie = true;
    }
  }
  if (!haveMovie) return std::string("no movie given");
  if (!haveOutput) return std::string("no output given (-o PREVIEW.png)");
  return parsed;
}

}  // namespace zelta::preview
