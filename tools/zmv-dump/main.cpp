// zmv-dump: prints a movie file as text or JSON and checks it.
// Exit status: 0 the movie is sound (warnings allowed unless --strict), 1 it is
// malformed, 2 usage error or unreadable file.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_json.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-dump/movie_text.h"

namespace {

constexpr int kExitSound = 0;
constexpr int kExitMalformed = 1;
constexpr int kExitUsage = 2;

void PrintUsage() {
  std::cerr << "usage: zmv-dump [--json] [--pixels] [--strict] [--max-pixels N] FILE.zmv\n"
               "  --json        print JSON instead of text\n"
               "  --pixels      include the decoded RGBA pixels of every bitmap (hex)\n"
               "  --strict      fail on warnings too\n"
               "  --max-pixels  refuse bitmaps above N pixels (default 67108864)\n"
               "exit status: 0 sound, 1 malformed, 2 usage or unreadable file\n";
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  bool strict = false;
  zelta::zmv::ParseOptions options;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--json") {
      json = true;
    } else if (argument == "--pixels") {
      options.keepPixels = true;
    } else if (argument == "--strict") {
      // No other option touches the parse: strict changes nothing but the exit status chosen at
      // the end.
      strict = true;
    } else if (argument == "--max-pixels" && i + 1 < argc) {
      // The number has to fill the whole argument: end == argv[i] catches an empty or non-numeric
      // value, and *end != '\0' catches trailing text, so "100x" is a usage error. A trailing
      // --max-pixels with no value fails the i + 1 < argc test and ends in the usage branch below.
      char* end = nullptr;
      options.maxBitmapPixels = std::strtoull(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0') {
        PrintUsage();
        return kExitUsage;
      }
    } else if (argument == "--help" || argument == "-h") {
      PrintUsage();
      return kExitSound;
    } else if (path == nullptr && !argument.starts_with("--")) {
      // The first argument without a leading "--" becomes the path; a second one finds path
      // already set and is a usage error.
      path = argv[i];
    } else {
      PrintUsage();
      return kExitUsage;
    }
  }
  if (path == nullptr) {
    PrintUsage();
    return kExitUsage;
  }

  std::vector<std::uint8_t> bytes;
  try {
    // An engaged optional carries the reason for the failure, so the true branch is the failing
    // one.
    if (const auto unreadable = zelta::zmv::ReadMovieFile(path, bytes)) {
      std::cerr << "zmv-dump: cannot read " << path << ": " << *unreadable << "\n";
      return kExitUsage;
    }
  } catch (const std::bad_alloc&) {
    std::cerr << "zmv-dump: cannot read " << path << ": out of memory\n";
    return kExitUsage;
  }

  // Format problems come back as diagnostics in the result instead of exceptions, so the dump
  // below is printed for a malformed movie too, with whatever was read before parsing stopped.
  const zelta::zmv::ParseResult result = zelta::zmv::ParseMovie(bytes, options);
  if (json) {
    std::cout << zelta::zmv::MovieToJson(result, options.keepPixels).dump(2) << "\n";
  } else {
    std::cout << zelta::zmv::MovieToText(result, options.keepPixels);
  }
  // Diagnostics go to stderr, which leaves stdout as pure JSON or text for a pipe.
  for (const zelta::zmv::Diagnostic& diagnostic : result.diagnostics) {
    const bool error = diagnostic.severity() == zelta::zmv::Severity::Error;
    std::cerr << "zmv-dump: " << path << ": " << (error ? "error" : "warning") << ": "
              << zelta::zmv::DescribeDiagnostic(diagnostic) << "\n";
  }
  // A movie with warnings and no errors exits 0, or 1 under --strict.
  if (result.HasErrors() || (strict && result.HasWarnings())) return kExitMalformed;
  return kExitSound;
}
