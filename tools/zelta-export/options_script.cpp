/*
 * Turns the parsed choices into a list of clicks and selections for the options dialog. A choice
 * that was not given adds no action, so that control keeps what the dialog shows.
 */
#include "tools/zelta-export/options_script.h"

#include <string>

namespace zelta::cli {
namespace {

std::int32_t SizeRadio(MovieSizeChoice size) {
  switch (size) {
    case MovieSizeChoice::kContent: return kMatchContentRadioItem;
    case MovieSizeChoice::kArtboard: return kPreserveArtboardRadioItem;
    case MovieSizeChoice::kBorder: return kAddBorderRadioItem;
  }
  // Reached only by a value outside the enumerators; it is treated as content.
  return kMatchContentRadioItem;
}

}  // namespace

std::vector<host::UserAction> OptionsDialogScript(const DialogChoices& choices) {
  std::vector<host::UserAction> actions;
  // A quality is a JPEG setting: the popup is enabled only with JPEG selected.
  if (choices.bitmap == BitmapChoice::kLossless) {
    actions.push_back(host::Click(kLosslessRadioItem));
  } else if (choices.bitmap == BitmapChoice::kJpeg || choices.quality) {
    actions.push_back(host::Click(kJpegRadioItem));
  }
  if (choices.quality) actions.push_back(host::Choose(kCompressionPopupItem, *choices.quality));
  if (choices.dpi) actions.push_back(host::Choose(kRasterizePopupItem, std::to_string(*choices.dpi)));
  if (choices.formatVersion) {
    // Popup entries are chosen by their text: version 3 becomes "Zelta 3", as 72 dpi becomes "72"
    // above.
    actions.push_back(host::Choose(kVersionPopupItem, "Zelta " + std::to_string(*choices.formatVersion)));
  }
  // The rows refer to the fields of choices without copying them, which is enough as the table
  // does not outlive this call.
  const struct {
    const std::optional<bool>& choice;
    std::int32_t item;
  } checkBoxes[] = {
      {choices.meshes, kMeshesCheckItem},
      {choices.patterns, kPatternsCheckItem},
      {choices.text, kTextCheckItem},
      {choices.charts, kChartsCheckItem},
      {choices.separateLayers, kSeparateLayersCheckItem},
      {choices.protect, kProtectCheckItem},
  };
  for (const auto& checkBox : checkBoxes) {
    // Tests whether a choice was given, not its value: a given false still adds an action, which
    // unchecks the box.
    if (checkBox.choice) actions.push_back(host::SetCheck(checkBox.item, *checkBox.choice));
  }
  if (choices.size) actions.push_back(host::Click(SizeRadio(*choices.size)));
  if (choices.cancel) actions.push_back(host::Click(kCancelItem));
  return actions;
}

}  // namespace zelta::cli
