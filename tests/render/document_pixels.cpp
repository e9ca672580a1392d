/*
 * Turns fragments of JSON into a drawn image and reads single pixels back as plain colours.
 * DrawLayers wraps the fragments in a full document, loads it and renders it. PagePixel converts a
 * page point to an image position and leaves the reading to PixelAt, and Near compares the result.
 */
#include "tests/render/document_pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/document/document_loader.h"

namespace zelta::host::testing {

// GoogleTest finds this by its name and argument type and uses it when a comparison of colours
// fails.
void PrintTo(const Colour& colour, std::ostream* out) {
  *out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ", " << colour.alpha << ")";
}

RenderedImage DrawLayers(std::string_view layersJson, const RenderArea& area, double scale,
                         std::string_view definitionsJson) {
  std::string text = R"({"version": 1, "artboard": {"width": 100, "height": 100}, )";
  // The definitions are bare members without braces or a trailing comma, which is added here.
  if (!definitionsJson.empty()) text += std::string(definitionsJson) + ", ";
  text += R"("layers": )" + std::string(layersJson) + "}";
  const DocumentLoad load = LoadDocumentText(text);
  if (load.document == nullptr) {
    ADD_FAILURE() << "fixture refused: " << load.error;
    return {};
  }
  return RenderDocument(*load.document, area, scale, Backdrop::kWhite);
}

Colour PixelAt(cairo_surface_t* image, int x, int y) {
  if (image == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(image) ||
      y >= cairo_image_surface_get_height(image)) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not in the image";
    // No real channel is negative, so this matches no expected colour.
    return {-1, -1, -1, -1};
  }
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t value = 0;
  std::memcpy(&value, row + x * 4, 4);
  const int alpha = static_cast<int>(value >> 24);
  const auto channel = [&](int shift) {
    const int premultiplied = static_cast<int>((value >> shift) & 0xFF);
    // Rounds to nearest: 64 at alpha 128 gives 128.
    return alpha == 0 ? 0 : (premultiplied * 255 + alpha / 2) / alpha;
  };
  return {channel(16), channel(8), channel(0), alpha};
}

Colour PagePixel(cairo_surface_t* image, double x, double y) {
  // The page runs upwards from 0 to 100 and rows run downwards: page y 5.5 is row floor(94.5) =
  // 94.
  return PixelAt(image, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(100.0 - y)));
}

bool Near(const Colour& a, const Colour& b, int tolerance) {
  // Alpha counts too, so a see-through red is not near kRed.
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

}  // namespace zelta::host::testing
