#pragma once
// A page of a PDF (or of a PDF-compatible .ai file) into a host document, through MuPDF.
#include <cstdint>
#include <string_view>
#include <vector>

#include "importer/import_limits.h"
#include "importer/import_result.h"
#include "importer/layer_info.h"

namespace zelta::importer {

// page counts from 1. The bytes must stay alive during the call. backdropCalls: the drawing
// calls the import may spend on drawing what lies below flattened art (page_backdrop.h).
ImportResult ImportPdf(std::string_view bytes, int page, std::uint64_t backdropCalls = kMaxBackdropCalls);

// Pages 1 to pageLayers.size(), each onto a layer of its own, in one document of the first
// page's size: pageLayers[0] is page 1's layer, the lowest (an SVG drawn by svg_to_pdf.h). A
// page's first fill, if it is the page primer (page_primer.h), is left out.
ImportResult ImportPdfPagesAsLayers(std::string_view bytes, const std::vector<LayerInfo>& pageLayers);

}  // namespace zelta::importer
