/*
 * Counts warnings by their exact text and formats them for display, so one added three times ends
 * in "(3 times)".
 */
#include "importer/warning_list.h"

#include <algorithm>

namespace zelta::importer {

void WarningList::Add(const std::string& text) {
  // Texts that differ only in a number are separate entries, each with its own count.
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry.first == text; });
  if (found != entries_.end()) {
    ++found->second;
  } else {
    entries_.emplace_back(text, 1);
  }
}

std::vector<std::string> WarningList::Lines() const {
  std::vector<std::string> lines;
  for (const auto& [text, count] : entries_) {
    lines.push_back(count == 1 ? text : text + " (" + std::to_string(count) + " times)");
  }
  return lines;
}

}  // namespace zelta::importer
