#pragma once
// A large, varied document for the loader benchmark: layers of groups, compound paths and
// paths, a third of the anchors with handles, fills and strokes of the plain colour kinds,
// custom colours and gradients. The same text on every run.
#include <cstddef>
#include <string>

#include "host/document/document.h"

namespace zelta::host {

enum class TextForm {
  kIndented,    // as the host writes documents (DocumentToText): mostly indentation
  kUnindented,  // compact (DocumentToCompactText): mostly numbers
};

// About targetBytes long (within a few per cent).
std::string LargeDocumentText(std::size_t targetBytes, TextForm form);

std::string WrittenDocument(const Document& document, TextForm form);

}  // namespace zelta::host
