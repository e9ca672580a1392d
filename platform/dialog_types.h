#pragma once
// Dialog manager callbacks.
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

extern "C" {
// Runs once before a modal dialog is shown; answers an error code (0 to go on).
using DialogInitProc = HostError(ZELTA_CALL*)(DialogRef dialog);
// Called for an item's notifications; ends by handing them to the default handling.
using ItemNotifyProc = void(ZELTA_CALL*)(ItemRef item, NotifierRef notifier);
}

inline constexpr std::int32_t kDialogOk = 1;
inline constexpr std::int32_t kDialogCancel = 2;

}  // namespace platform
