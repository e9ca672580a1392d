#pragma once
// The document back to its JSON format, in one canonical form: keys in a fixed order, values
// that equal their defaults left out, numbers as the shortest decimal of their float. Loading
// the written text gives an equal document, so the written form also serves as a snapshot:
// two documents are equal exactly when their written forms are.
#include <string>

#include "host/document/document.h"

namespace zelta::host {

// Each ends with a line break.
std::string DocumentToText(const Document& document);         // indented by two spaces
std::string DocumentToCompactText(const Document& document);  // no other white space

}  // namespace zelta::host
