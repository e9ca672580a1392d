/*
 * Closes the dialog with the id of the pressed button, which becomes the modal result.
 */
#include "host/dialogs/default_handling.h"

namespace zelta::host {

void DefaultHandling(ItemObject& item) {
  if (item.dialog == nullptr || !IsPushButton(item.kind)) return;
  if (item.id == platform::kDialogOk || item.id == platform::kDialogCancel) {
    CloseDialog(*item.dialog, item.id);
  }
}

}  // namespace zelta::host
