/*
 * Builds the list of artefacts that the parameterised resource tests run over, each with a
 * function that opens it on demand.
 */
#include "tests/resources/resource_libraries.h"

#include "host/resources/plugin_resources.h"

namespace zelta::host::testing {
namespace {

ResourceLibrary Library(std::string name, std::string path) {
  // The path is captured by value because the function outlives this call; a reference would
  // dangle by the time a test opens the library.
  return {name, path, [path] { return OpenPluginResources(path); }};
}

}  // namespace

std::vector<ResourceLibrary> ResourceLibraries() {
  std::vector<ResourceLibrary> libraries;
  const std::string resFile = ZELTA_COMPILED_RESOURCES_FILE;
  libraries.push_back({"CompiledResFile", resFile, [resFile] { return OpenResFile(resFile); }});
  libraries.push_back(Library("ProbeLibrary", ZELTA_RESOURCE_PROBE_LIBRARY));
#ifdef ZELTA_PLUGIN_LIBRARY
  libraries.push_back(Library("PluginLibrary", ZELTA_PLUGIN_LIBRARY));
#endif
  return libraries;
}

std::string LibraryTestName(const ::testing::TestParamInfo<ResourceLibrary>& info) {
  return info.param.name;
}

}  // namespace zelta::host::testing
