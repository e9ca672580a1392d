// zelta-import: an SVG, PDF or PDF-compatible .ai file into a stand-in host document.
// Exit status: 0 the document was written, 1 the input was refused or the document not
// written (nothing is written then), 2 usage error.
#include <malloc.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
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
#include "importer/child_call.h"
#include "tools/zelta-import/import_arguments.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Processor time for one import; the corpora's files take well under a second each.
constexpr unsigned kMaxImportSeconds = 300;

// An import builds and frees large structures one after another (librsvg's tree, Cairo's PDF,
// MuPDF's objects, the document and its text): glibc would hand the top of the heap back to
// the system each time and fault it in anew. The program is short-lived, so freed memory is
// kept instead (about 4 % of an import of 10,000 paths).
void KeepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

// The import's outcome as it crosses from the child process: "imported" and the document's
// text, or "refused" and why; then the warnings.
std::vector<std::string> ImportToText(const std::filesystem::path& input, const std::filesystem::path& output,
                                      int page) {
  // Cairo's PDF, into which SVG is drawn, is read at once in this process: compressing its
  // streams would cost a fifth of the drawing for nothing. The switch is read when a PDF
  // surface is made, and this process ends with the import.
  setenv("CAIRO_DEBUG_PDF", "1", 1);
  const zelta::importer::ImportResult result = zelta::importer::ImportFile(input, page);
  std::vector<std::string> outcome{"refused", result.error};
  outcome.insert(outcome.end(), result.warnings.begin(), result.warnings.end());
  if (result.document == nullptr) return outcome;
  // Compact: indentation would take three quarters of the host's document size limit.
  std::string text = zelta::host::DocumentToCompactText(*result.document);
  if (text.size() > zelta::host::kMaxDocumentBytes) {
    outcome[1] = "the document would have " + std::to_string(text.size()) + " bytes; the host reads at most " +
                 std::to_string(zelta::host::kMaxDocumentBytes);
    return outcome;
  }
  // What is written must load: the host's own reader has the last word.
  const zelta::host::DocumentLoad check = zelta::host::LoadDocumentText(text, output.parent_path());
  if (check.document == nullptr) {
    outcome[1] = "the document would be refused by the host (" + check.error + ")";
    return outcome;
  }
  outcome[0] = "imported";
  outcome[1] = std::move(text);
  return outcome;
}

int Import(const zelta::import_tool::ImportArguments& arguments) {
  const auto input = zelta::host::PathFromText(arguments.inputPath);
  const auto output = zelta::host::PathFromText(arguments.outputPath);
  if (zelta::host::AreSameFile(input, output)) {
    std::cerr << "zelta-import: error: the output " << arguments.outputPath << " is the input; nothing was written\n";
    return kExitFailed;
  }
  // The libraries that read the file run in a child process: one that aborts or crashes on
  // a malformed file (librsvg does on a few) ends the child, and this process says so.
  auto called = zelta::importer::CallInChildProcess(
      [&] { return ImportToText(input, output, arguments.page); }, kMaxImportSeconds);
  if (called.index() == 1) {
    std::cerr << "zelta-import: error: " << arguments.inputPath << ": the import failed: " << std::get<1>(called)
              << "; nothing was written\n";
    return kExitFailed;
  }
  std::vector<std::string>& outcome = std::get<0>(called);
  if (outcome.size() < 2 || (outcome[0] != "imported" && outcome[0] != "refused")) {
    std::cerr << "zelta-import: error: " << arguments.inputPath
              << ": the import's result came back garbled; nothing was written\n";
    return kExitFailed;
  }
  for (std::size_t index = 2; index < outcome.size(); ++index) {
    std::cerr << "zelta-import: " << arguments.inputPath << ": warning: " << outcome[index] << "\n";
  }
  if (outcome[0] == "refused") {
    std::cerr << "zelta-import: error: " << arguments.inputPath << ": " << outcome[1] << "; nothing was written\n";
    return kExitFailed;
  }
  if (const auto problem = zelta::host::ReplaceFileContent(output, outcome[1])) {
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
    return Import(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "zelta-import: error: out of memory; nothing was written\n";
  } catch (const std::exception& error) {
    std::cerr << "zelta-import: error: " << error.what() << "; nothing was written\n";
  }
  return kExitFailed;
}
