// corpus-compare MOVIE REFERENCE.png: draws the movie's first frame with zmv-preview's library
// at the reference's pixel width and prints the share of pixels within the tolerance of the
// reference, both laid on white. Exit status 0 compared, 1 either could not be drawn, 2 usage.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/fidelity/cairo_images.h"
#include "tests/fidelity/image_comparison.h"
#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_reader.h"
#include "tools/zmv-preview/movie_renderer.h"

namespace {

// Levels per channel a pixel may differ by and still agree: room for the two renderers'
// different anti-aliasing of edges, not for a wrong colour.
constexpr int kTolerance = 32;

int Fail(const std::string& why) {
  std::fprintf(stderr, "corpus-compare: %s\n", why.c_str());
  return 1;
}

// The image laid on white, as a plain ARGB32 surface.
zelta::preview::SurfaceHandle OnWhite(cairo_surface_t* image) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  zelta::preview::SurfaceHandle white(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(white.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return white;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corpus-compare MOVIE REFERENCE.png\n");
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  if (const auto unreadable = zelta::zmv::ReadMovieFile(argv[1], bytes)) return Fail(*unreadable);
  zelta::zmv::ParseOptions options;
  options.keepPixels = true;
  const zelta::zmv::ParseResult parsed = zelta::zmv::ParseMovie(bytes, options);
  if (parsed.HasErrors()) return Fail("the movie is malformed");

  zelta::preview::SurfaceHandle reference(cairo_image_surface_create_from_png(argv[2]));
  if (cairo_surface_status(reference.get()) != CAIRO_STATUS_SUCCESS) return Fail("cannot read the reference");
  const double frameWidth = (parsed.movie.header.frameRect.xmax - parsed.movie.header.frameRect.xmin) / 20.0;
  if (!(frameWidth > 0.0)) return Fail("the movie's frame is empty");

  zelta::preview::RenderSettings settings;
  settings.scale = cairo_image_surface_get_width(reference.get()) / frameWidth;
  settings.backdrop = zelta::preview::Backdrop::White;
  const zelta::preview::RenderResult rendered = zelta::preview::RenderMovie(parsed.movie, settings);
  if (rendered.image == nullptr) return Fail(rendered.error);

  const zelta::preview::SurfaceHandle movieOnWhite = OnWhite(rendered.image.get());
  const zelta::preview::SurfaceHandle referenceOnWhite = OnWhite(reference.get());
  const zelta::fidelity::Comparison comparison = zelta::fidelity::CompareImages(
      zelta::fidelity::FromCairo(movieOnWhite.get()), zelta::fidelity::FromCairo(referenceOnWhite.get()), kTolerance);
  std::printf("%.4f %.2f\n", comparison.shareWithin, comparison.meanError);
  return 0;
}
