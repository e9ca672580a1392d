#include "tools/zmv-preview/preview_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zelta::preview {

namespace {

// A positive finite number written out in full; none for anything else.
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
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      return parsed;
    }
    if (argument == "-o") {
      if (!hasValue || arguments[i + 1].empty()) return "-o needs a file name";
      if (haveOutput) return std::string("-o given twice");
      parsed.pngPath = arguments[++i];
      haveOutput = true;
    } else if (argument == "--scale") {
      if (!hasValue || !ParseScale(arguments[i + 1], parsed.render.scale)) {
        return std::string("--scale needs a positive number");
      }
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
