#pragma once
// Expansion of plug-in art: its result art (its children), copied into a new group directly
// above it. The plug-in art itself is left as it is.
#include "host/document/document.h"

namespace zelta::host {

// On failure nothing of the result is left.
platform::HostError ExpandPluginArt(Document& document, Art& pluginArt, Art** result);

}  // namespace zelta::host
