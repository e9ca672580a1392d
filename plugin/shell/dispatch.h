#pragma once
#include "platform/host_types.h"
#include "platform/plugin_message.h"

namespace zelta {

// Everything PluginMain does, without the guard against exceptions.
platform::HostError HandlePluginCall(const char* caller, const char* selector,
                                     platform::MessageHeader& message);

}  // namespace zelta
