// Where the stand-in host finds a plug-in's resources: the .res data carried by an ELF library
// or the resources of a Windows module.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/resources/resource_name.h"

namespace zelta::host {

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;

  // The bytes of the resource of this type, ordinal id and exact language, or none when the
  // library has no such resource. Throws ResourceError when the resources cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> Find(const ResourceName& type,
                                                        std::uint16_t id,
                                                        std::uint16_t language) const = 0;
};

}  // namespace zelta::host
