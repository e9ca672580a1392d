#pragma once
// Names as the host's document holds them: at most kMaxNameBytes of UTF-8, cut at a
// character's boundary.
#include <string>

namespace zelta::importer {

std::string HostName(std::string name);

}  // namespace zelta::importer
