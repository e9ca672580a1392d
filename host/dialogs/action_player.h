#pragma once
// Plays one user action on an open dialog the way a real dialog reacts to the user: the
// control's state changes first (a check box toggles, a radio button is set and the others
// of its group cleared, a popup selects the chosen entry; a push button keeps no state),
// then the item is notified. Bringing a check box to the state it already shows clicks
// nothing and notifies nobody. Actions a user could not perform (on a missing or disabled
// item, a choice in something that is not a popup, an entry the popup does not have) are
// refused before anything changes.
#include <functional>
#include <optional>
#include <string>

#include "host/dialogs/dialog_objects.h"
#include "host/dialogs/user_action.h"

namespace zelta::host {

// Runs the item's notification: its notify procedure, or the default handling.
using NotifyItem = std::function<void(ItemObject& item)>;

// None when the action was played, else why it was refused.
std::optional<std::string> PlayUserAction(DialogObject& dialog, const UserAction& action,
                                          const NotifyItem& notify);

}  // namespace zelta::host
