#pragma once
// Small documents for the export tests, built as JSON values in the host's document format.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelta::e2e {

using Json = nlohmann::json;
using Anchor = std::array<double, 2>;

// Artboard 1000 x 1000 points, ruler origin at the page's origin.
Json DocumentOf(Json layers, double artboardWidth = 1000, double artboardHeight = 1000);
Json LayerOf(Json art, const std::string& name = "Layer", bool visible = true);

// A path through anchors with retracted handles.
Json PathOf(const std::vector<Anchor>& anchors, bool closed, Json style);
// The closed rectangle with these sides, anchors from the top-left corner clockwise.
Json RectangleOf(double left, double top, double right, double bottom, Json style);
Json GroupOf(Json art, bool clipped = false);
Json CompoundPathOf(Json members);
// Raster art with inline pixels (rows of hex bytes) and a matrix [a, b, c, d, tx, ty].
Json RasterOf(const std::string& colors, int width, const std::vector<std::string>& rows,
              const std::array<double, 6>& matrix);
Json Hidden(Json art);

Json Rgb(double red, double green, double blue);
Json Grey(double grey);
Json Process(double cyan, double magenta, double yellow, double black);
Json CustomColor(const std::string& name, double tint);

Json Fill(Json color);
Json Stroke(Json color, double width);
Json FillAndStroke(Json fill, Json stroke, double width);
// The style of a clipping path: neither fill nor stroke.
Json ClipStyle();

}  // namespace zelta::e2e
