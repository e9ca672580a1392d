#pragma once
// The user's actions in the options dialog for the command line's choices, in the order a
// person would take them: the compression radio button before the quality popup it enables,
// then the popups, the check boxes, the movie size, and Cancel last when asked for. Check
// boxes are brought to the state asked (clicked only when they show the other one). When
// the dialog is still open after the script, the host presses OK.
#include <vector>

#include "host/dialogs/user_action.h"
#include "tools/zelta-export/dialog_choices.h"

namespace zelta::cli {

std::vector<host::UserAction> OptionsDialogScript(const DialogChoices& choices);

}  // namespace zelta::cli
