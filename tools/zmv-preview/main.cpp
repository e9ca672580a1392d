// zmv-preview: draws the frame of a movie file into a PNG image.
// Exit status: 0 the image was written, 1 the movie is malformed or cannot be drawn,
// 2 usage error, unreadable movie or unwritable image.
#include <cairo.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/movie_renderer.h"
#include "tools/zmv-preview/preview_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitUnshowable = 1;
constexpr int kExitUsage = 2;

// Writes the image beside its destination first and moves it into place, so that a
// failed write leaves no half-written PNG behind (nor destroys an earlier one).
bool WritePng(cairo_surface_t* image, const std::string& path, std::string& problem) {
  const std::string partial = path + ".partial";
  const cairo_status_t written = cairo_surface_write_to_png(image, partial.c_str());
  std::error_code error;
  if (written != CAIRO_STATUS_SUCCESS) {
    problem = cairo_status_to_string(written);
  } else {
    std::filesystem::rename(partial, path, error);
    if (!error) return true;
    problem = error.message();
  }
  std::filesystem::remove(partial, error);
  return false;
}

bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  return std::filesystem::equivalent(first, second, error) && !error;
}

// The whole file, or a message saying why it cannot be read.
std::string ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "it is a folder";
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::strerror(errno);
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure& failure) {
    return failure.what();
  }
  return file.bad() ? "read error" : "";
}

int Preview(const zelta::preview::PreviewArguments& arguments) {
  const std::string& path = arguments.moviePath;
  if (SameFile(path, arguments.pngPath)) {
    std::cerr << "zmv-preview: the preview would overwrite the movie " << path << "\n";
    return kExitUsage;
  }
  std::vector<std::uint8_t> bytes;
  const std::string unreadable = ReadFile(path, bytes);
  if (!unreadable.empty()) {
    std::cerr << "zmv-preview: cannot read " << path << ": " << unreadable << "\n";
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

  std::string problem;
  if (!WritePng(rendered.image.get(), arguments.pngPath, problem)) {
    std::cerr << "zmv-preview: cannot write " << arguments.pngPath << ": " << problem << "\n";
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
