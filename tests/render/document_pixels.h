#pragma once
// Documents from JSON text drawn by the renderer, and their pixels read back.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "host/render/document_renderer.h"

namespace zelta::host::testing {

struct Colour {
  int red;
  int green;
  int blue;
  int alpha = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};
void PrintTo(const Colour& colour, std::ostream* out);

inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 255, 0};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

// 100 x 100 points from the page origin, y up.
inline constexpr RenderArea kSquareArea{0.0, 100.0, 100.0, 100.0};

// The document made of these layers (a JSON array) on a 100 x 100 artboard, drawn on white.
RenderedImage DrawLayers(std::string_view layersJson, const RenderArea& area = kSquareArea,
                         double scale = 1.0, std::string_view definitionsJson = "");

// Unpremultiplied.
Colour PixelAt(cairo_surface_t* image, int x, int y);
// The pixel whose centre is nearest the page point, at scale 1 in kSquareArea.
Colour PagePixel(cairo_surface_t* image, double x, double y);
bool Near(const Colour& a, const Colour& b, int tolerance);

}  // namespace zelta::host::testing
