#pragma once
// The document back to its JSON format, in one canonical form: keys in a fixed order, values
// that equal their defaults left out, numbers as the shortest decimal of their float. Loading
// the written text gives an equal document, so the written form also serves as a snapshot:
// two documents are equal exactly when their written forms are.
#include <string>

#include <nlohmann/json.hpp>

#include "host/document/document.h"

namespace zelta::host {

nlohmann::ordered_json DocumentToJson(const Document& document);
std::string DocumentToText(const Document& document);  // indented by two spaces

}  // namespace zelta::host
