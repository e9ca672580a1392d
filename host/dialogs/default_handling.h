#pragma once
// The host's own handling of an item's notification, which notify procedures pass theirs on
// to. A click has already changed the control's state by then; what is left is closing the
// dialog for its OK (1) and Cancel (2) push buttons. Other items and push buttons (Help,
// web links) need nothing more.
#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

void DefaultHandling(ItemObject& item);

}  // namespace zelta::host
