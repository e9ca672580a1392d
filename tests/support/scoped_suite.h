#pragma once
// Puts a suite table of the test's own into the plug-in's slots for the suite of this name
// and puts the slots back afterwards: the plug-in code under test then calls the test's
// functions, which can record what they are asked and answer as the test needs.
#include <cstring>
#include <utility>
#include <vector>

#include "plugin/shell/host_services.h"

namespace zelta::testing {

class ScopedSuite {
 public:
  ScopedSuite(const char* name, const void* table) {
    for (const SuiteTableEntry& row : HostServicesTable()) {
      if (std::strcmp(row.name, name) != 0) continue;
      saved_.emplace_back(row.slot, *row.slot);
      *row.slot = table;
    }
  }
  ~ScopedSuite() {
    for (const auto& [slot, value] : saved_) *slot = value;
  }
  ScopedSuite(const ScopedSuite&) = delete;
  ScopedSuite& operator=(const ScopedSuite&) = delete;

  // Whether the plug-in has a slot of that name at all.
  bool Found() const { return !saved_.empty(); }

 private:
  std::vector<std::pair<const void**, const void*>> saved_;
};

}  // namespace zelta::testing
