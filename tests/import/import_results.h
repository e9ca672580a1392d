#pragma once
// Reading an import's result in the importer's tests: the art of a layer or a container in
// order (topmost first), and the warnings.
#include <string>
#include <vector>

#include "host/document/art.h"
#include "importer/import_result.h"

namespace zelta::test_support {

inline std::vector<const host::Art*> ArtOf(const host::Layer& layer) {
  std::vector<const host::Art*> art;
  for (const host::Art* item = layer.firstArt; item != nullptr; item = item->next) art.push_back(item);
  return art;
}

inline std::vector<const host::Art*> ChildrenOf(const host::Art& container) {
  std::vector<const host::Art*> art;
  for (const host::Art* item = container.firstChild; item != nullptr; item = item->next) art.push_back(item);
  return art;
}

// Whether a warning holds the words.
inline bool Mentions(const importer::ImportResult& result, const std::string& words) {
  for (const std::string& warning : result.warnings) {
    if (warning.find(words) != std::string::npos) return true;
  }
  return false;
}

// All warnings on one line, for failure messages.
inline std::string Warnings(const importer::ImportResult& result) {
  std::string all;
  for (const std::string& warning : result.warnings) all += warning + "; ";
  return all;
}

}  // namespace zelta::test_support
