#pragma once
// The plug-in's globals block: allocated from the host at start-up and handed to the host
// while the library is unloaded.
#include "platform/host_types.h"
#include "platform/suites/sp_basic_suite.h"

namespace zelta {

struct PluginGlobals {
  platform::MenuItemHandle aboutMenuItem;
  const platform::BasicSuite* basicSuite;
};
#if defined(_WIN32) && defined(__i386__)
static_assert(sizeof(PluginGlobals) == 8);
#endif

inline constexpr const char* kGlobalsBlockName = "globals";

// The plug-in-wide pointer to the block; nullptr before start-up and after shut-down.
PluginGlobals* Globals();
void SetGlobals(PluginGlobals* globals);

}  // namespace zelta
