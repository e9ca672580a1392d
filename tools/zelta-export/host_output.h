#pragma once
// Where the host's output goes while a command runs: the dialogs' texts and printed URLs to
// the standard output, the error dialog's message, the host's own messages and preference
// warnings to the error output, and progress to a bar on the error output when that is a
// terminal. Installed on construction, taken down on destruction.
#include <iosfwd>
#include <string_view>

#include "tools/zelta-export/progress_bar.h"

namespace zelta::cli {

class HostOutput {
 public:
  HostOutput(std::ostream& out, std::ostream& err, bool showProgress);
  HostOutput(const HostOutput&) = delete;
  HostOutput& operator=(const HostOutput&) = delete;
  ~HostOutput();

  // A line of this program on the error output ("zelta-export: " before it) and on the
  // standard output, each after ending a progress bar that is showing.
  void Error(std::string_view message);
  void Line(std::string_view message);

 private:
  void WriteOutput(std::string_view text);
  void WriteError(std::string_view text);

  std::ostream& out_;
  std::ostream& err_;
  ProgressBar progress_;
};

}  // namespace zelta::cli
