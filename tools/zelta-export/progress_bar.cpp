/*
 * Turns progress events into one terminal line. Show keeps the latest text and percentage and
 * skips the redraw when the incoming one is unchanged, while Finish ends the line and resets the
 * state for the next operation. The shown_ string drives both the skipping and the wiping of
 * leftovers.
 */
#include "tools/zelta-export/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace zelta::cli {

int ProgressPercent(std::int32_t current, std::int32_t maximum) {
  if (maximum <= 0) return -1;
  if (current <= 0) return 0;
  if (current >= maximum) return 100;
  // Widened first, because a current above 21474836 times 100 would overflow 32 bits. The division
  // rounds down: 199 of 200 gives 99.
  return static_cast<int>(static_cast<std::int64_t>(current) * 100 / maximum);
}

std::string ProgressLine(std::string_view text, int percent, int barWidth) {
  std::string line(text);
  if (percent < 0) return line;
  // For 30 percent of 30 columns, 30 * 30 / 100 fills 9.
  const int filled = std::clamp(percent, 0, 100) * barWidth / 100;
  if (!line.empty()) line += ' ';
  line += '[';
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(barWidth - filled), '-');
  char number[8];
  // The clamp also bounds the length: "] 100%" and its terminator take 7 of the 8 bytes.
  std::snprintf(number, sizeof number, "] %3d%%", std::clamp(percent, 0, 100));
  return line + number;
}

void ProgressBar::Show(const host::ProgressEvent& event) {
  switch (event.kind) {
    case host::ProgressEvent::Kind::kText:
      if (event.text == text_ && !shown_.empty()) return;
      text_ = event.text;
      break;
    case host::ProgressEvent::Kind::kValue: {
      const int percent = ProgressPercent(event.current, event.maximum);
      if (percent == percent_ && !shown_.empty()) return;
      percent_ = percent;
      break;
    }
    case host::ProgressEvent::Kind::kClose:
      Finish();
      return;
  }
  Draw();
}

void ProgressBar::Draw() {
  const std::string line = ProgressLine(text_, percent_);
  if (line.empty()) return;
  // Spaces wipe what is left of a longer line drawn before.
  std::string padding;
  if (shown_.size() > line.size()) padding.assign(shown_.size() - line.size(), ' ');
  out_ << '\r' << line << padding << std::flush;
  shown_ = line;
}

void ProgressBar::Finish() {
  if (!shown_.empty()) out_ << '\n' << std::flush;
  shown_.clear();
  text_.clear();
  percent_ = -1;
}

}  // namespace zelta::cli
