#pragma once
// An SVG drawn by librsvg at 96 dpi into an in-memory PDF through Cairo's PDF surface, one
// pixel becoming 0.75 point, for the PDF importer to read: one page per layer of the SVG
// (svg_layers.h), each drawn alone by librsvg.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "importer/layer_info.h"

namespace zelta::importer {

// The size of an SVG pixel on the PDF's pages, in points.
inline constexpr double kSvgPointsPerPixel = 72.0 / 96.0;

struct SvgPdf {
  std::string pdf;
  std::vector<LayerInfo> layers;  // the layer of each page, lowest first
  std::vector<std::string> warnings;
};

// The PDF, or why the SVG cannot be drawn. The SVG may be gzip-compressed (.svgz). Files it
// refers to are found relative to baseFile's folder.
std::variant<SvgPdf, std::string> SvgToPdf(std::string_view svg, const std::filesystem::path& baseFile);

}  // namespace zelta::importer
