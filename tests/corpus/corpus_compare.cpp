// corpus-compare MOVIE REFERENCE.png [--scale S] [--document DOCUMENT.json] [--images FOLDER]
//
// Draws the movie's first frame with zmv-preview's library at S pixels per point (by default
// the reference's width over the frame's) and prints the share of its pixels within the
// tolerance of the reference and its mean error per channel, all laid on white. With
// --document, also draws the imported document with the host's renderer over the same frame
// (the artboard, as the movie was exported) at the same scale, and prints its two figures after
// the movie's: the document against the reference measures the importer alone, the movie
// against it the whole chain. --images writes reference.png, movie.png, document.png and a
// difference image of each against the reference into FOLDER (created when missing), and
// overview.png: the reference, the document and the movie in a row, their differences below.
// Renderers round a fractional page size to pixels each their own way: images that differ from
// the reference by at most one pixel a side are compared over the part both cover. Images
// whose sizes differ are named on stderr; beyond one pixel, what only one image covers counts
// as wholly different.
// Exit status 0 compared, 1 something could not be read or drawn, 2 usage.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/document/document_loader.h"
#include "host/render/document_renderer.h"
#include "tests/fidelity/cairo_images.h"
#include "tests/fidelity/image_comparison.h"
#include "tools/zelta-render/movie_frame.h"
#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/movie_renderer.h"

namespace {

using zelta::fidelity::Rgba8Image;

// Levels per channel a pixel may differ by and still agree: room for the two renderers'
// different anti-aliasing of edges, not for a wrong colour.
constexpr int kTolerance = 32;

struct Arguments {
  std::string movie;
  std::string reference;
  double scale = 0.0;    // 0: from the reference's width
  std::string document;  // empty: the movie alone
  std::string images;    // empty: none written
};

std::optional<Arguments> ParseArguments(int argc, char** argv) {
  Arguments arguments;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--document" || argument == "--images") && i + 1 < argc) {
      (argument == "--document" ? arguments.document : arguments.images) = argv[++i];
    } else if (argument == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      arguments.scale = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(arguments.scale > 0.0 && arguments.scale <= 100.0)) return std::nullopt;
    } else if (argument.starts_with("--")) {
      return std::nullopt;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) return std::nullopt;
  arguments.movie = positional[0];
  arguments.reference = positional[1];
  return arguments;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "corpus-compare: %s\n", why.c_str());
  return 1;
}

// The image laid on white, as straight RGBA.
Rgba8Image OnWhite(cairo_surface_t* image) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  zelta::preview::SurfaceHandle white(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(white.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return zelta::fidelity::FromCairo(white.get());
}

struct Drawn {
  std::optional<Rgba8Image> image;
  std::string error;
};

Drawn DrawMovie(const std::string& path, double scale, int pixelWidth) {
  std::vector<std::uint8_t> bytes;
  if (const auto unreadable = zelta::zmv::ReadMovieFile(path, bytes)) return {std::nullopt, *unreadable};
  zelta::zmv::ParseOptions options;
  options.keepPixels = true;
  const zelta::zmv::ParseResult parsed = zelta::zmv::ParseMovie(bytes, options);
  if (parsed.HasErrors()) return {std::nullopt, "the movie is malformed"};
  const double frameWidth = (parsed.movie.header.frameRect.xmax - parsed.movie.header.frameRect.xmin) / 20.0;
  if (!(frameWidth > 0.0)) return {std::nullopt, "the movie's frame is empty"};
  zelta::preview::RenderSettings settings;
  settings.scale = scale > 0.0 ? scale : pixelWidth / frameWidth;
  settings.backdrop = zelta::preview::Backdrop::White;
  const zelta::preview::RenderResult rendered = zelta::preview::RenderMovie(parsed.movie, settings);
  if (rendered.image == nullptr) return {std::nullopt, "the movie cannot be drawn: " + rendered.error};
  return {OnWhite(rendered.image.get()), {}};
}

// Over the artboard, the frame an export with "Preserve Artboard Bounds" has.
Drawn DrawDocument(const std::string& path, double scale, int pixelWidth) {
  const zelta::host::DocumentLoad load = zelta::host::LoadDocumentFile(path);
  if (load.document == nullptr) return {std::nullopt, load.error};
  const auto area = zelta::render::MovieFrameArea(*load.document, zelta::render::MovieArea::kArtboard);
  if (!area) return {std::nullopt, "the document's artboard is empty"};
  const zelta::host::RenderedImage rendered =
      zelta::host::RenderDocument(*load.document, *area, scale > 0.0 ? scale : pixelWidth / area->width,
                                  zelta::host::Backdrop::kWhite);
  if (rendered.image == nullptr) return {std::nullopt, "the document cannot be drawn: " + rendered.error};
  return {OnWhite(rendered.image.get()), {}};
}

void NoteSize(const char* name, const Rgba8Image& image, const Rgba8Image& reference) {
  if (image.width == reference.width && image.height == reference.height) return;
  std::fprintf(stderr, "corpus-compare: the %s image is %dx%d pixels, the reference %dx%d\n", name, image.width,
               image.height, reference.width, reference.height);
}

Rgba8Image TopLeft(const Rgba8Image& image, std::int32_t width, std::int32_t height) {
  Rgba8Image part{width, height, {}};
  part.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::int32_t y = 0; y < height; ++y) {
    const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4;
    part.pixels.insert(part.pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
  }
  return part;
}

// A size that differs by at most a pixel a side is rounding: both cut to the part they share.
zelta::fidelity::Comparison Compare(const Rgba8Image& image, const Rgba8Image& reference) {
  const std::int32_t width = std::min(image.width, reference.width);
  const std::int32_t height = std::min(image.height, reference.height);
  if (std::abs(image.width - reference.width) > 1 || std::abs(image.height - reference.height) > 1 ||
      (width == image.width && width == reference.width && height == image.height && height == reference.height)) {
    return zelta::fidelity::CompareImages(image, reference, kTolerance);
  }
  return zelta::fidelity::CompareImages(TopLeft(image, width, height), TopLeft(reference, width, height), kTolerance);
}

// The images side by side in rows (the top-left corners of a grid of the largest one's cells),
// on grey, so that one picture shows all of them.
Rgba8Image Overview(const std::vector<std::vector<const Rgba8Image*>>& rows) {
  constexpr std::int32_t kGap = 4;
  std::int32_t cellWidth = 0;
  std::int32_t cellHeight = 0;
  std::size_t columns = 0;
  for (const auto& row : rows) {
    columns = std::max(columns, row.size());
    for (const Rgba8Image* image : row) {
      cellWidth = std::max(cellWidth, image->width);
      cellHeight = std::max(cellHeight, image->height);
    }
  }
  Rgba8Image overview;
  overview.width = static_cast<std::int32_t>(columns) * (cellWidth + kGap) + kGap;
  overview.height = static_cast<std::int32_t>(rows.size()) * (cellHeight + kGap) + kGap;
  overview.pixels.assign(static_cast<std::size_t>(overview.width) * static_cast<std::size_t>(overview.height) * 4, 128);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const Rgba8Image& image = *rows[r][c];
      const std::int32_t left = kGap + static_cast<std::int32_t>(c) * (cellWidth + kGap);
      const std::int32_t top = kGap + static_cast<std::int32_t>(r) * (cellHeight + kGap);
      for (std::int32_t y = 0; y < image.height; ++y) {
        const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4;
        const auto to = overview.pixels.begin() + (static_cast<std::ptrdiff_t>(top + y) * overview.width + left) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(image.width) * 4, to);
      }
    }
  }
  return overview;
}

// None when written, else why not.
std::optional<std::string> WriteImages(const std::string& folder, const Rgba8Image& reference, const Rgba8Image& movie,
                                       const std::optional<Rgba8Image>& document) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder + ": " + error.message();
  const auto write = [&](const Rgba8Image& image, const char* name) -> std::optional<std::string> {
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (const auto problem = zelta::fidelity::WritePng(image, path)) return "cannot write " + path + ": " + *problem;
    return std::nullopt;
  };
  const Rgba8Image movieDifference = zelta::fidelity::DifferenceImage(reference, movie, kTolerance);
  if (auto problem = write(reference, "reference.png")) return problem;
  if (auto problem = write(movie, "movie.png")) return problem;
  if (auto problem = write(movieDifference, "movie-difference.png")) return problem;
  if (!document) return write(Overview({{&reference, &movie}, {&reference, &movieDifference}}), "overview.png");
  const Rgba8Image documentDifference = zelta::fidelity::DifferenceImage(reference, *document, kTolerance);
  if (auto problem = write(*document, "document.png")) return problem;
  if (auto problem = write(documentDifference, "document-difference.png")) return problem;
  return write(Overview({{&reference, &*document, &movie}, {&reference, &documentDifference, &movieDifference}}),
               "overview.png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) {
    std::fprintf(stderr,
                 "usage: corpus-compare MOVIE REFERENCE.png [--scale S] [--document DOCUMENT.json] "
                 "[--images FOLDER]\n");
    return 2;
  }
  zelta::preview::SurfaceHandle referenceImage(cairo_image_surface_create_from_png(arguments->reference.c_str()));
  if (cairo_surface_status(referenceImage.get()) != CAIRO_STATUS_SUCCESS) return Fail("cannot read the reference");
  const Rgba8Image reference = OnWhite(referenceImage.get());

  const Drawn movie = DrawMovie(arguments->movie, arguments->scale, reference.width);
  if (!movie.image) return Fail(movie.error);
  NoteSize("movie", *movie.image, reference);
  Drawn document;
  if (!arguments->document.empty()) {
    document = DrawDocument(arguments->document, arguments->scale, reference.width);
    if (!document.image) return Fail(document.error);
    NoteSize("document", *document.image, reference);
  }

  const auto comparison = Compare(*movie.image, reference);
  std::printf("%.4f %.2f", comparison.shareWithin, comparison.meanError);
  if (document.image) {
    const auto documentComparison = Compare(*document.image, reference);
    std::printf(" %.4f %.2f", documentComparison.shareWithin, documentComparison.meanError);
  }
  std::printf("\n");
  if (!arguments->images.empty()) {
    const auto problem = WriteImages(arguments->images, reference, *movie.image, document.image);
    if (problem) return Fail(*problem);
  }
  return 0;
}
