#pragma once
// Warnings gathered while a page is read: the same warning is told once, with how often it
// happened, in the order the warnings first came up.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zelta::importer {

class WarningList {
 public:
  void Add(const std::string& text);
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::pair<std::string, std::size_t>> entries_;
};

}  // namespace zelta::importer
