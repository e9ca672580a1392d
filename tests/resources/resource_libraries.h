// The built artefacts that carry the plug-in's resources, for tests that run over each: the
// compiled .res file, the probe library and, where it is built, the plug-in module itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/resources/resource_source.h"

namespace zelta::host::testing {

struct ResourceLibrary {
  std::string name;  // a test name suffix
  std::string path;
  std::function<std::unique_ptr<ResourceSource>()> open;
};

std::vector<ResourceLibrary> ResourceLibraries();
// Names the instances of tests parameterised by library.
std::string LibraryTestName(const ::testing::TestParamInfo<ResourceLibrary>& info);

inline std::ostream& operator<<(std::ostream& out, const ResourceLibrary& library) {
  return out << library.name << " (" << library.path << ")";
}

}  // namespace zelta::host::testing
