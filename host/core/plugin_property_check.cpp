/*
 * Finds a library's entry point name without loading the library as code: the file must exist, its
 * resources must be readable, and the property list among them must parse. Each step that fails
 * throws PluginLoadError with its own LoadFailure.
 */
#include "host/core/plugin_property_check.h"

#include <system_error>

#include "host/core/plugin_load_error.h"
#include "host/core/utf8_path.h"
#include "host/resources/pipl.h"
#include "host/resources/plugin_resources.h"
#include "host/resources/resource_error.h"

namespace zelta::host {

std::string EntryPointFromPropertyList(std::span<const std::uint8_t> propertyList) {
  try {
    return PluginEntryPointName(ParsePipl(propertyList));
  } catch (const ResourceError& error) {
    throw PluginLoadError(LoadFailure::kPropertyListRefused,
                          std::string("not a plug-in of this host: ") + error.what());
  }
}

std::string CheckedEntryPointName(const std::filesystem::path& library) {
  const std::string name = PathToUtf8(library);
  std::error_code error;
  // With an error code passed in, a failed query answers false instead of throwing, so a folder or
  // an unreachable path is also reported as missing.
  if (!std::filesystem::is_regular_file(library, error)) {
    throw PluginLoadError(LoadFailure::kFileMissing, name + ": no such plug-in file");
  }

  std::optional<std::vector<std::uint8_t>> propertyList;
  try {
    // Two outcomes are kept apart: a ResourceError means the resources cannot be read, an empty
    // result means they lack this property list.
    propertyList = OpenPluginResources(library)->Find(PiplResourceType(), kPropertyListId,
                                                      kPropertyListLanguage);
  } catch (const ResourceError& failure) {
    throw PluginLoadError(LoadFailure::kNoResources,
                          name + ": cannot read its resources: " + failure.what());
  }
  if (!propertyList) {
    throw PluginLoadError(LoadFailure::kNoPropertyList,
                          name + ": no plug-in property list (resource \"PIPL\" 16000)");
  }
  try {
    return EntryPointFromPropertyList(*propertyList);
  } catch (const PluginLoadError& refusal) {
    // The inner message does not know the file, so it is thrown again with the name in front and
    // the same failure kind.
    throw PluginLoadError(refusal.Failure(), name + ": " + refusal.what());
  }
}

}  // namespace zelta::host
