#pragma once
// Every suite the host serves, by name and version.
#include <cstdint>
#include <vector>

namespace zelta::host {

struct ServedSuite {
  const char* name;
  std::int32_t version;
  const void* table;
};

std::vector<ServedSuite> ServedSuites();

}  // namespace zelta::host
