#pragma once
// A page of a PDF (or of a PDF-compatible .ai file) into a host document, through MuPDF.
#include <string_view>

#include "importer/import_result.h"

namespace zelta::importer {

// page counts from 1. The bytes must stay alive during the call.
ImportResult ImportPdf(std::string_view bytes, int page);

}  // namespace zelta::importer
