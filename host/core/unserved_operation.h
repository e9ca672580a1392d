#pragma once
// Operations of suites whose host side does not exist yet (the document model, the dialog
// manager). They pass the gate like every operation, log what was asked, and answer
// kCantHappenError; those that answer a value answer 0.
#include "platform/host_types.h"

namespace zelta::host {

platform::HostError Unserved(const char* suite, const char* operation) noexcept;
platform::HostBool UnservedValue(const char* suite, const char* operation) noexcept;

}  // namespace zelta::host
