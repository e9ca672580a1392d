#pragma once
// The host's progress display on a terminal: one line, redrawn in place, with the text the
// plug-in set and a bar for the value it reported.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "host/core/user_interaction.h"

namespace zelta::cli {

inline constexpr int kProgressBarWidth = 30;

// Whole percent of current out of maximum, clamped to 0..100 (the plug-in's scaled 32-bit
// values may wrap); none (-1) when maximum is not above 0.
int ProgressPercent(std::int32_t current, std::int32_t maximum);

// "Writing Zelta ZMV file... [#########---------------------]  30%"; without a known
// percentage the text alone.
std::string ProgressLine(std::string_view text, int percent, int barWidth = kProgressBarWidth);

class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& out) : out_(out) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(const host::ProgressEvent& event);
  // Ends the line when a bar is showing, so that later messages start on a fresh one.
  void Finish();

 private:
  void Draw();

  std::ostream& out_;
  std::string text_;
  int percent_ = -1;
  std::string shown_;  // the line on screen; empty when none
};

}  // namespace zelta::cli
