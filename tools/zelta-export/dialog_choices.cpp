/*
 * Ties the --quality words to the popup's entry texts through one table, used for both lookup and
 * the list of allowed words, and tells whether any dialog control was set.
 */
#include "tools/zelta-export/dialog_choices.h"

#include <array>
#include <utility>

namespace zelta::cli {
namespace {

struct QualityName {
  std::string_view word;
  std::string_view entryText;
};

// In the popup's order, from the strongest compression to none.
constexpr std::array<QualityName, 7> kQualityNames{{
    {"maximum", "Maximum"},
    {"high", "High"},
    {"medium-high", "Medium-High"},
    {"medium", "Medium"},
    {"medium-low", "Medium-Low"},
    {"low", "Low"},
    {"none", "None"},
}};

}  // namespace

bool DialogChoices::Any() const {
  // Tests whether the optionals are set, not what they hold: --no-text stores false and still
  // counts.
  return bitmap || quality || dpi || formatVersion || meshes || patterns || text || charts ||
         separateLayers || protect || size || cancel;
}

std::optional<std::string> QualityEntryText(std::string_view word) {
  for (const QualityName& name : kQualityNames) {
    // The match is exact, so "High" finds nothing.
    if (name.word == word) return std::string(name.entryText);
  }
  return std::nullopt;
}

std::string QualityWords() {
  std::string words;
  for (const QualityName& name : kQualityNames) {
    if (!words.empty()) words += '|';
    words += name.word;
  }
  return words;
}

}  // namespace zelta::cli
