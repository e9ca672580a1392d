/*
 * Turns a path into a searchable set of resources, either from a plug-in library or from a bare
 * .res file. Outside Windows both routes read the whole file and end in ParseResFile, which copies
 * each entry's data, so the returned source doesn't depend on the file bytes.
 */
#include "host/resources/plugin_resources.h"

#include <string>

#include "host/resources/file_bytes.h"
#include "host/resources/res_file.h"
#include "host/resources/res_resource_source.h"

#ifdef _WIN32
#include "host/resources/win32_resource_source.h"
#else
#include "host/resources/elf_section.h"
#include "host/resources/resource_error.h"
#endif

namespace zelta::host {

std::unique_ptr<ResourceSource> OpenPluginResources(const std::filesystem::path& library) {
#ifdef _WIN32
  return Win32ResourceSource::OpenAsData(library);
#else
  const std::vector<std::uint8_t> file = ReadFileBytes(library);
  const auto section = FindElfSection(file, kResourceSectionName);
  // A library without the section is an error here, whereas a single resource that is missing
  // later is just an empty result of Find.
  if (!section) {
    throw ResourceError(library.string() + " has no section " +
                        std::string(kResourceSectionName));
  }
  return std::make_unique<ResResourceSource>(ParseResFile(*section));
#endif
}

std::unique_ptr<ResourceSource> OpenResFile(const std::filesystem::path& resFile) {
  return std::make_unique<ResResourceSource>(ParseResFile(ReadFileBytes(resFile)));
}

}  // namespace zelta::host
