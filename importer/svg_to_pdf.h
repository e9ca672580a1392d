#pragma once
// An SVG drawn by librsvg at 96 dpi into an in-memory PDF through Cairo's PDF surface, one
// pixel becoming 0.75 point, for the PDF importer to read.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace zelta::importer {

// The PDF, or why the SVG cannot be drawn. Files the SVG refers to are found relative to
// baseFile's folder.
std::variant<std::string, std::string> SvgToPdf(std::string_view svg, const std::filesystem::path& baseFile);

// Frees the font caches that drawing SVG text fills (Pango's font map, fontconfig), which
// live until the process ends otherwise. Called once no more SVG is drawn (at exit).
void ReleaseSvgFontCaches();

}  // namespace zelta::importer
