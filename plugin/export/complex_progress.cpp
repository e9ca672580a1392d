/*
 * Shows progress text and values through the host's user suite, for the complex-object pass and as
 * the callback of the host's rasterizer. Without that suite no text or value is shown and the work
 * goes on.
 */
#include "plugin/export/complex_progress.h"

#include <cstdio>

#include "plugin/export/progress_values.h"
#include "plugin/export/wait_cursor.h"
#include "plugin/shell/host_services.h"

namespace zelta {

void ShowComplexText(bool processing, const char* name, std::int32_t i, std::int32_t n) {
  const platform::UserSuite* user = UserSuite();
  if (user == nullptr) return;
  char text[128];
  // A longer name is cut to fit the 128 bytes, NUL included; the casts match %ld whatever type
  // int32_t is.
  std::snprintf(text, sizeof text, "%s %s object(s)...    [%ld of %ld]",
                processing ? "Processing" : "Examining", name, static_cast<long>(i),
                static_cast<long>(n));
  user->SetProgressText(text);
}

void ShowComplexStep(bool processing, const char* name, std::int32_t i, std::int32_t n) {
  ShowComplexText(processing, name, i, n);
  if (const platform::UserSuite* user = UserSuite()) {
    user->UpdateProgress(ProgressValue(i, n), ProgressMaximum(n));
  }
  SetWaitCursor();
}

extern "C" platform::HostBool ZELTA_CALL RasterizeProgress(std::int32_t current, std::int32_t total) {
  const platform::UserSuite* user = UserSuite();
  if (user == nullptr) return 1;
  user->SetProgressText("Processing complex object(s)...");
  user->UpdateProgress(ProgressValue(current, total), ProgressMaximum(total));
  SetWaitCursor();
  // The answer of Cancel is inverted: nonzero from the user becomes 0, the signal to stop.
  return user->Cancel() != 0 ? 0 : 1;
}

}  // namespace zelta
