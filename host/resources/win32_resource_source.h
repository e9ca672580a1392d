// Resources of a Windows module, read through the Win32 resource functions.
#pragma once

#ifdef _WIN32

#include <filesystem>
#include <memory>

#include "host/resources/resource_source.h"

namespace zelta::host {

class Win32ResourceSource final : public ResourceSource {
 public:
  // Maps the library as data only: none of its code runs and no dependency is loaded.
  // Throws ResourceError when the library cannot be opened.
  static std::unique_ptr<Win32ResourceSource> OpenAsData(const std::filesystem::path& library);
  // Reads from a module the caller has loaded (an HMODULE) and keeps loaded.
  static std::unique_ptr<Win32ResourceSource> ForLoadedModule(void* module);

  ~Win32ResourceSource() override;
  Win32ResourceSource(const Win32ResourceSource&) = delete;
  Win32ResourceSource& operator=(const Win32ResourceSource&) = delete;

  std::optional<std::vector<std::uint8_t>> Find(const ResourceName& type, std::uint16_t id,
                                                std::uint16_t language) const override;

 private:
  Win32ResourceSource(void* module, bool ownsModule);

  void* module_;
  bool ownsModule_;
};

}  // namespace zelta::host

#endif  // _WIN32
