// Opens the resources of a plug-in library by its path: on Windows through the Win32
// resource functions, elsewhere from the .res data in the library's ELF section
// .zelta_resources.
#pragma once

#include <filesystem>
#include <memory>

#include "host/resources/resource_source.h"

namespace zelta::host {

// Throws ResourceError when the library cannot be read or carries no readable resources.
std::unique_ptr<ResourceSource> OpenPluginResources(const std::filesystem::path& library);

// The resources of a compiled .res file, on any platform.
std::unique_ptr<ResourceSource> OpenResFile(const std::filesystem::path& resFile);

}  // namespace zelta::host
