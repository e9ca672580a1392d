#pragma once
// Start-up, shut-down, and the host's unloading and reloading of the library.
#include "platform/host_types.h"
#include "platform/plugin_message.h"

namespace zelta {

platform::HostError Startup(const platform::MessageHeader& message);
platform::HostError Shutdown(platform::MessageHeader& message);
// Hands the globals pointer to the host before the library goes away.
void Unload(platform::MessageHeader& message);
// Takes the globals pointer back from the host after the library was loaded again.
void Reload(const platform::MessageHeader& message);

}  // namespace zelta
