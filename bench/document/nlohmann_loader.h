#pragma once
// The document loader as it was before the compact tree, for the loader benchmark's
// comparison (see nlohmann_loader.cpp).
#include <string_view>

#include "host/document/document_loader.h"

namespace zelta::host::nlohmann_loader {

DocumentLoad LoadDocumentText(std::string_view text);

}  // namespace zelta::host::nlohmann_loader
