#pragma once
// The document writer as it was before it wrote text directly, for the writer benchmark's
// comparison (see nlohmann_writer.cpp).
#include <nlohmann/json.hpp>

#include "host/document/document.h"

namespace zelta::host::nlohmann_writer {

// The document as a tree, as the writer's text is: dump() is the compact text, dump(2) the
// indented one.
nlohmann::ordered_json DocumentToJson(const Document& document);

}  // namespace zelta::host::nlohmann_writer
