/*
 * Fixes the signature and the exported symbol name by which a host finds and calls the plug-in's
 * entry point.
 */
#pragma once
// The one function a plug-in library exports.
#include "platform/calling_convention.h"
#include "platform/host_types.h"

extern "C" {
using PluginMainFunction = platform::HostError(ZELTA_CALL*)(const char* caller, const char* selector,
                                                            void* message);
}

namespace platform {
inline constexpr const char* kPluginEntryName = "PluginMain";
}
