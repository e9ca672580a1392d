/*
 * Builds test documents from the inside out as nested JSON values: a colour goes into a style, a
 * style into a piece of art, art into a layer and layers into the document. The functions share no
 * state and check nothing, so a wrong nesting is passed on as it is given. A caller can go on
 * editing the result to add keys that no function here sets.
 */
#include "tests/e2e/document_json.h"

namespace zelta::e2e {

Json DocumentOf(Json layers, double artboardWidth, double artboardHeight) {
  return {{"version", 1},
          {"artboard", {{"width", artboardWidth}, {"height", artboardHeight}}},
          {"layers", std::move(layers)}};
}

Json LayerOf(Json art, const std::string& name, bool visible) {
  return {{"name", name}, {"visible", visible}, {"art", std::move(art)}};
}

Json PathOf(const std::vector<Anchor>& anchors, bool closed, Json style) {
  // Starting from an explicit array makes a path without anchors write [] instead of null.
  Json segments = Json::array();
  for (const Anchor& anchor : anchors) segments.push_back({anchor[0], anchor[1]});
  return {{"kind", "path"}, {"closed", closed}, {"segments", segments}, {"style", std::move(style)}};
}

Json RectangleOf(double left, double top, double right, double bottom, Json style) {
  // The closed flag supplies the fourth side, so the first corner is not repeated. With left 0,
  // top 100, right 100 and bottom 0 the anchors are (0,100), (100,100), (100,0), (0,0).
  return PathOf({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true, std::move(style));
}

Json GroupOf(Json art, bool clipped) {
  return {{"kind", "group"}, {"clipped", clipped}, {"art", std::move(art)}};
}

Json CompoundPathOf(Json members) { return {{"kind", "compoundPath"}, {"art", std::move(members)}}; }

Json RasterOf(const std::string& colors, int width, const std::vector<std::string>& rows,
              const std::array<double, 6>& matrix) {
  return {{"kind", "raster"},
          {"matrix", matrix},
          {"pixels", {{"colors", colors}, {"width", width}, {"rows", rows}}}};
}

Json Hidden(Json art) {
  // The argument is a copy, so the caller's own art stays visible.
  art["hidden"] = true;
  return art;
}

Json Rgb(double red, double green, double blue) {
  return {{"kind", "rgb"}, {"red", red}, {"green", green}, {"blue", blue}};
}

Json Grey(double grey) { return {{"kind", "grey"}, {"grey", grey}}; }

Json Process(double cyan, double magenta, double yellow, double black) {
  return {{"kind", "process"}, {"cyan", cyan}, {"magenta", magenta}, {"yellow", yellow}, {"black", black}};
}

Json CustomColor(const std::string& name, double tint) {
  return {{"kind", "custom"}, {"customColor", name}, {"tint", tint}};
}

Json Fill(Json color) { return {{"fill", {{"color", std::move(color)}}}}; }

Json Stroke(Json color, double width) {
  return {{"stroke", {{"color", std::move(color)}, {"width", width}}}};
}

Json FillAndStroke(Json fill, Json stroke, double width) {
  return {{"fill", {{"color", std::move(fill)}}},
          {"stroke", {{"color", std::move(stroke)}, {"width", width}}}};
}

// The double braces make an object with one key; a single pair would make the array ["clip",
// true].
Json ClipStyle() { return {{"clip", true}}; }

}  // namespace zelta::e2e
