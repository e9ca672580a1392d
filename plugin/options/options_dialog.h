#pragma once
// The modal options dialog shown before every export.
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"
#include "platform/plugin_message.h"
#include "plugin/options/export_settings.h"

namespace zelta {

inline constexpr const char* kOptionsDialogName = "Cool Options Dialog for Export";

// Edits a copy of settings and copies it back only when the dialog closes with OK.
// Returns the id of the item that closed the dialog.
std::int32_t RunOptionsDialog(const platform::MessageHeader& message, ExportSettings& settings);

platform::HostError ZELTA_CALL InitOptionsDialog(platform::DialogRef dialog);
void ZELTA_CALL OnOptionCheckBox(platform::ItemRef item, platform::NotifierRef notifier);
void ZELTA_CALL OnOptionRadio(platform::ItemRef item, platform::NotifierRef notifier);
void ZELTA_CALL OnOptionPopup(platform::ItemRef item, platform::NotifierRef notifier);

}  // namespace zelta
