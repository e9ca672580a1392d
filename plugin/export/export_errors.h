#pragma once
// Codes with which the plug-in itself refuses or fails an export.
#include "platform/host_types.h"

namespace zelta {

// A target path or layer file name longer than the 299 characters the host's buffers hold.
inline constexpr platform::HostError kPathTooLongError = platform::FourCharCode('P', 'A', 'T', 'H');
// An output file that could not be created or completely written.
inline constexpr platform::HostError kFileWriteError = platform::FourCharCode('W', 'R', 'I', 'T');

}  // namespace zelta
