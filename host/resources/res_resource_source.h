// Resources from parsed .res entries: those of an ELF plug-in library or a .res file.
#pragma once

#include <vector>

#include "host/resources/res_file.h"
#include "host/resources/resource_source.h"

namespace zelta::host {

class ResResourceSource final : public ResourceSource {
 public:
  explicit ResResourceSource(std::vector<ResEntry> entries);

  std::optional<std::vector<std::uint8_t>> Find(const ResourceName& type, std::uint16_t id,
                                                std::uint16_t language) const override;

 private:
  std::vector<ResEntry> entries_;
};

}  // namespace zelta::host
