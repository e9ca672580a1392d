#pragma once
// A layer as a file declares it: its name and whether it is shown.
#include <string>

namespace zelta::importer {

struct LayerInfo {
  std::string name;
  bool visible = true;
};

}  // namespace zelta::importer
