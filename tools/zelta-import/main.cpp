// zelta-import: an SVG, PDF or PDF-compatible .ai file into a stand-in host document.
// Exit status: 0 the document was written, 1 the input was refused or the document not
// written (nothing is written then), 2 usage error.
#include <malloc.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "host/document/document_limits.h"
#include "host/document/document_loader.h"
#include "host/document/document_writer.h"
#include "host/files/file_identity.h"
#include "host/files/path_text.h"
#include "host/files/replace_file.h"
#include "importer/import_file.h"
#include "importer/svg_to_pdf.h"
#include "tools/zelta-import/import_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Cairo's PDF surface, which SVG input is drawn through, keeps the area drawn so far in a
// region that it reallocates for every path: the top of the heap is freed and grown again
// thousands of times, and each time glibc hands the pages back to the system and faults them
// in anew. The program is short-lived, so freed memory is kept instead.
void KeepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

int Import(const zelta::import_tool::ImportArguments& arguments) {
  const auto input = zelta::host::PathFromText(arguments.inputPath);
  const auto output = zelta::host::PathFromText(arguments.outputPath);
  if (zelta::host::AreSameFile(input, output)) {
    std::cerr << "zelta-import: error: the output " << arguments.outputPath << " is the input; nothing was written\n";
    return kExitFailed;
  }
  const zelta::importer::ImportResult result = zelta::importer::ImportFile(input, arguments.page);
  for (const std::string& warning : result.warnings) {
    std::cerr << "zelta-import: " << arguments.inputPath << ": warning: " << warning << "\n";
  }
  if (result.document == nullptr) {
    std::cerr << "zelta-import: error: " << arguments.inputPath << ": " << result.error << "; nothing was written\n";
    return kExitFailed;
  }
  // Compact: indentation would take three quarters of the host's document size limit.
  const std::string text = zelta::host::DocumentToCompactText(*result.document);
  if (text.size() > zelta::host::kMaxDocumentBytes) {
    std::cerr << "zelta-import: error: " << arguments.inputPath << ": the document would have " << text.size()
              << " bytes; the host reads at most " << zelta::host::kMaxDocumentBytes << "; nothing was written\n";
    return kExitFailed;
  }
  // What is written must load: the host's own reader has the last word.
  const zelta::host::DocumentLoad check = zelta::host::LoadDocumentText(text, output.parent_path());
  if (check.document == nullptr) {
    std::cerr << "zelta-import: error: " << arguments.inputPath << ": the document would be refused by the host ("
              << check.error << "); nothing was written\n";
    return kExitFailed;
  }
  if (const auto problem = zelta::host::ReplaceFileContent(output, text)) {
    std::cerr << "zelta-import: error: cannot write " << arguments.outputPath << ": " << *problem << "\n";
    return kExitFailed;
  }
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = zelta::import_tool::ParseImportArguments(arguments);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
      std::cerr << "zelta-import: " << *problem << "\n" << zelta::import_tool::ImportUsage();
      return kExitUsage;
    }
    const auto& options = std::get<zelta::import_tool::ImportArguments>(parsed);
    if (options.help) {
      std::cout << zelta::import_tool::ImportUsage();
      return kExitWritten;
    }
    const int status = Import(options);
    zelta::importer::ReleaseSvgFontCaches();
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "zelta-import: error: out of memory; nothing was written\n";
  } catch (const std::exception& error) {
    std::cerr << "zelta-import: error: " << error.what() << "; nothing was written\n";
  }
  return kExitFailed;
}
