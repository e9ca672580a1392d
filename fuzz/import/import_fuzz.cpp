// libFuzzer target: any bytes given to the importer are imported or refused with a message,
// never a crash or a hang; an imported document is one the host reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/document/document_limits.h"
#include "host/document/document_loader.h"
#include "host/document/document_writer.h"
#include "importer/import_file.h"
#include "importer/import_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > zelta::importer::kMaxInputBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The place an SVG's relative references would start from: a folder that holds nothing.
  const zelta::importer::ImportResult result = zelta::importer::ImportBytes(bytes, "/nonexistent/input.svg", 1);
  if (result.document == nullptr) {
    if (result.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string text = zelta::host::DocumentToText(*result.document);
  if (text.size() > zelta::host::kMaxDocumentBytes) return 0;  // zelta-import refuses to write it
  if (zelta::host::LoadDocumentText(text).document == nullptr) std::abort();
  return 0;
}
