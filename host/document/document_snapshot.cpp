/*
 * Turns a document into its compact text parsed back as ordered JSON, and describes how two such
 * values differ through the JSON Patch that leads from the first to the second.
 */
#include "host/document/document_snapshot.h"

#include "host/document/document_writer.h"

namespace zelta::host {

DocumentSnapshot TakeSnapshot(const Document& document) {
  return DocumentSnapshot::parse(DocumentToCompactText(document));
}

std::string DescribeDifferences(const DocumentSnapshot& before, const DocumentSnapshot& after,
                                std::size_t maxLines) {
  if (before == after) return {};
  const DocumentSnapshot patch = DocumentSnapshot::diff(before, after);
  std::string text;
  std::size_t lines = 0;
  for (const auto& operation : patch) {
    // With 10 operations and maxLines 8, eight lines are followed by "... and 2 more".
    if (lines == maxLines) {
      text += "... and " + std::to_string(patch.size() - lines) + " more\n";
      break;
    }
    text += operation.value("op", std::string()) + " " + operation.value("path", std::string());
    if (operation.contains("value")) text += " = " + operation["value"].dump();
    text += "\n";
    ++lines;
  }
  return text;
}

}  // namespace zelta::host
