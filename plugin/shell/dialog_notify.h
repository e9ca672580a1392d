#pragma once
// Notify procedures shared by the plug-in's dialogs.
#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace zelta {

// Hands the notification to the host's default handling of the item (OK closes the dialog).
void ZELTA_CALL PassToDefault(platform::ItemRef item, platform::NotifierRef notifier);

// The context help page; also the options dialog's Help button.
void ZELTA_CALL OnHelpButton(platform::ItemRef item, platform::NotifierRef notifier);
void ZELTA_CALL OnTeamButton(platform::ItemRef item, platform::NotifierRef notifier);
void ZELTA_CALL OnWebButton(platform::ItemRef item, platform::NotifierRef notifier);

}  // namespace zelta
