// libFuzzer target: any text given to the document loader is either loaded or refused with a
// message; a loaded document writes back and loads again to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/document/document_loader.h"
#include "host/document/document_snapshot.h"
#include "host/document/document_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zelta::host::DocumentLoad load = zelta::host::LoadDocumentText(text);
  if (load.document == nullptr) {
    if (load.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = zelta::host::DocumentToText(*load.document);
  zelta::host::DocumentLoad again = zelta::host::LoadDocumentText(written);
  if (again.document == nullptr) std::abort();
  if (zelta::host::TakeSnapshot(*again.document) != zelta::host::TakeSnapshot(*load.document)) std::abort();
  return 0;
}
