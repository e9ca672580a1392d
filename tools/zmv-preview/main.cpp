// zmv-preview: draws the frame of a movie file into a PNG image.
// Exit status: 0 the image was written, 1 the movie is malformed or cannot be drawn,
// 2 usage error, unreadable movie or unwritable image.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "tools/zmv-preview/movie_preview_file.h"
#include "tools/zmv-preview/preview_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitUnshowable = 1;
constexpr int kExitUsage = 2;

int Preview(const zelta::preview::PreviewArguments& arguments) {
  const zelta::preview::MoviePreview preview =
      zelta::preview::WriteMoviePreview(arguments.moviePath, arguments.pngPath, arguments.render);
  // Messages are printed whatever the outcome, since a preview that was written can still carry
  // warnings and notes.
  for (const std::string& message : preview.messages) std::cerr << "zmv-preview: " << message << "\n";
  switch (preview.outcome) {
    case zelta::preview::PreviewOutcome::kWritten: return kExitWritten;
    case zelta::preview::PreviewOutcome::kUnshowable: return kExitUnshowable;
    case zelta::preview::PreviewOutcome::kFileError: return kExitUsage;
  }
  // Reached only by an outcome outside the enumerators above; it counts as a failure.
  return kExitUnshowable;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Skips the program's name. An argc of 0 has no name to skip, and starting at argv + 1 would
    // then put the start of the range past its end.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = zelta::preview::ParsePreviewArguments(arguments);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
      std::cerr << "zmv-preview: " << *problem << "\n" << zelta::preview::PreviewUsage();
      return kExitUsage;
    }
    const zelta::preview::PreviewArguments& options =
        std::get<zelta::preview::PreviewArguments>(parsed);
    // Help that was asked for goes to standard output with status 0, while the usage text after a
    // bad argument goes to standard error with status 2.
    if (options.help) {
      std::cout << zelta::preview::PreviewUsage();
      return kExitWritten;
    }
    return Preview(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "zmv-preview: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "zmv-preview: " << error.what() << "\n";
  }
  // Both handlers end here, so running out of memory or an unexpected exception gives status 1.
  return kExitUnshowable;
}
