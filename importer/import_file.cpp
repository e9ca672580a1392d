/*
 * Decides from the leading bytes what kind of input it has and passes it to the matching reader.
 * ImportFile does the file checks, reads everything into memory and goes on to ImportBytes, which
 * can also be called directly. PDF data goes straight to ImportPdf; an SVG is first drawn as a
 * PDF, whose pages then become layers. A refusal made here is a result with error set and no
 * document.
 */
#include "importer/import_file.h"

#include <fstream>
#include <string>
#include <system_error>
#include <variant>

#include "importer/gzip_inflate.h"
#include "importer/import_limits.h"
#include "importer/pdf_import.h"
#include "importer/svg_to_pdf.h"

namespace zelta::importer {
namespace {

enum class InputKind { kPdf, kSvg, kPostScriptAi, kUnknown };

// The order of the tests matters: a PDF header wins over the rest, so an .ai file that carries one
// is not taken for PostScript. Gzip data counts as SVG without a look inside.
InputKind KindOf(std::string_view bytes) {
  // PDF readers accept the header within the first kilobyte.
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return InputKind::kPdf;
  if (bytes.starts_with("%!PS-Adobe")) return InputKind::kPostScriptAi;
  if (IsGzip(bytes)) return InputKind::kSvg;  // svgz
  std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' || bytes[start] == '\n')) {
    ++start;
  }
  if (start < bytes.size() && bytes[start] == '<') return InputKind::kSvg;
  return InputKind::kUnknown;
}

ImportResult Refused(std::string why) {
  ImportResult result;
  result.error = std::move(why);
  return result;
}

}  // namespace

ImportResult ImportFile(const std::filesystem::path& file, int page) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) return Refused("cannot be opened (no such file)");
  if (!std::filesystem::is_regular_file(status)) return Refused("is not a file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return Refused("cannot be read (" + error.message() + ")");
  if (size == 0) return Refused("the file is empty");
  if (size > kMaxInputBytes) {
    return Refused("the file has " + std::to_string(size) + " bytes; at most " + std::to_string(kMaxInputBytes) +
                   " are read");
  }
  std::ifstream stream(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A file that shrank since its size was taken gives a short read, which fails here; one that
  // grew is read up to the old size.
  if (!stream || !stream.read(bytes.data(), static_cast<std::streamsize>(size))) {
    return Refused("cannot be read");
  }
  return ImportBytes(bytes, file, page);
}

ImportResult ImportBytes(std::string_view bytes, const std::filesystem::path& file, int page) {
  if (bytes.empty()) return Refused("the file is empty");
  switch (KindOf(bytes)) {
    case InputKind::kPdf:
      return ImportPdf(bytes, page);
    case InputKind::kSvg: {
      if (page != 1) return Refused("there is no page " + std::to_string(page) + " (an SVG has one page)");
      auto drawn = SvgToPdf(bytes, file);
      if (drawn.index() == 1) return Refused(std::get<1>(drawn));
      const SvgPdf& pdf = std::get<0>(drawn);
      ImportResult result = ImportPdfPagesAsLayers(pdf.pdf, pdf.layers);
      // The drawing step's warnings go ahead of those from reading its PDF, in the order the steps
      // ran.
      result.warnings.insert(result.warnings.begin(), pdf.warnings.begin(), pdf.warnings.end());
      return result;
    }
    case InputKind::kPostScriptAi:
      return Refused("an Illustrator file without PDF content cannot be read (save it with \"Create PDF "
                     "Compatible File\")");
    case InputKind::kUnknown:
      break;
  }
  return Refused("not a PDF, PDF-compatible .ai or SVG file");
}

}  // namespace zelta::importer
