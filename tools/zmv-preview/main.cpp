// zmv-preview: draws the frame of a movie file into a PNG image.
// Exit status: 0 the image was written, 1 the movie is malformed or cannot be drawn,
// 2 usage error, unreadable movie or unwritable image.
#include <cairo.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/files/file_identity.h"
#include "host/files/replace_file.h"
#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/movie_renderer.h"
#include "tools/zmv-preview/preview_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitUnshowable = 1;
constexpr int kExitUsage = 2;

// The PNG goes to its destination whole or not at all (host/files/replace_file.h): a
// failure leaves what was there, a device such as /dev/null is written into.
std::optional<std::string> WritePng(cairo_surface_t* image, const std::string& path) {
  return zelta::host::ReplaceFileContent(
      path, [image](const zelta::host::ContentSink& write) -> std::optional<std::string> {
        const auto piece = [](void* sink, const unsigned char* data, unsigned int length) {
          const std::string_view bytes(reinterpret_cast<const char*>(data), length);
          return (*static_cast<const zelta::host::ContentSink*>(sink))(bytes)
                     ? CAIRO_STATUS_SUCCESS
                     : CAIRO_STATUS_WRITE_ERROR;
        };
        const cairo_status_t written =
            cairo_surface_write_to_png_stream(image, piece, const_cast<zelta::host::ContentSink*>(&write));
        if (written != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(written));
        return std::nullopt;
      });
}

int Preview(const zelta::preview::PreviewArguments& arguments) {
  const std::string& path = arguments.moviePath;
  if (zelta::host::AreSameFile(path, arguments.pngPath)) {
    std::cerr << "zmv-preview: the preview would overwrite the movie " << path << "\n";
    return kExitUsage;
  }
  std::vector<std::uint8_t> bytes;
  if (const auto unreadable = zelta::zmv::ReadMovieFile(path, bytes)) {
    std::cerr << "zmv-preview: cannot read " << path << ": " << *unreadable << "\n";
    return kExitUsage;
  }

  zelta::zmv::ParseOptions options;
  options.keepPixels = true;
  const zelta::zmv::ParseResult parsed = zelta::zmv::ParseMovie(bytes, options);
  for (const zelta::zmv::Diagnostic& diagnostic : parsed.diagnostics) {
    const bool error = diagnostic.severity() == zelta::zmv::Severity::Error;
    std::cerr << "zmv-preview: " << path << ": " << (error ? "error" : "warning") << ": "
              << zelta::zmv::DescribeDiagnostic(diagnostic) << "\n";
  }
  if (parsed.HasErrors()) {
    std::cerr << "zmv-preview: " << path << " is malformed; no preview written\n";
    return kExitUnshowable;
  }

  const zelta::preview::RenderResult rendered =
      zelta::preview::RenderMovie(parsed.movie, arguments.render);
  for (const std::string& note : rendered.notes) {
    std::cerr << "zmv-preview: " << path << ": note: " << note << "\n";
  }
  if (rendered.image == nullptr) {
    std::cerr << "zmv-preview: " << path << ": " << rendered.error << "; no preview written\n";
    return kExitUnshowable;
  }

  if (const auto problem = WritePng(rendered.image.get(), arguments.pngPath)) {
    std::cerr << "zmv-preview: cannot write " << arguments.pngPath << ": " << *problem << "\n";
    return kExitUsage;
  }
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = zelta::preview::ParsePreviewArguments(arguments);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
      std::cerr << "zmv-preview: " << *problem << "\n" << zelta::preview::PreviewUsage();
      return kExitUsage;
    }
    const zelta::preview::PreviewArguments& options =
        std::get<zelta::preview::PreviewArguments>(parsed);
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
  return kExitUnshowable;
}
