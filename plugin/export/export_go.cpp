/*
 * Handles the host's request to export or write a file: it checks the target path, asks the user
 * for options, saves them and starts the export.
 */
#include <cstring>

#include "platform/dialog_types.h"
#include "platform/error_codes.h"
#include "plugin/export/export_driver.h"
#include "plugin/export/export_errors.h"
#include "plugin/options/export_preferences.h"
#include "plugin/options/options_dialog.h"
#include "plugin/shell/handlers.h"

namespace zelta {

platform::HostError ExportGo(platform::FileFormatMessage& message) {
  // Other operations are answered with success and no action.
  if (message.requestedOperation != platform::kFileFormatExport &&
      message.requestedOperation != platform::kFileFormatWrite) {
    return platform::kNoError;
  }
  // The path must end inside its field: a longer one is refused, never cut.
  if (std::memchr(message.targetPath, 0, sizeof(message.targetPath)) == nullptr) return kPathTooLongError;
  char path[platform::kTargetPathSize];
  std::memcpy(path, message.targetPath, sizeof(path));
  ExportSettings settings{};
  // Leaving the dialog without OK is not an error; nothing is saved or written then.
  if (RunOptionsDialog(message.header, settings) != platform::kDialogOk) return platform::kNoError;
  SaveExportSettings(settings);
  return ExportDriver(path, settings);
}

}  // namespace zelta
