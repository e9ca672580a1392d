/*
 * Holds the one plug-in-wide pointer to the globals block; it neither allocates nor frees.
 */
#include "plugin/shell/plugin_globals.h"

namespace zelta {
namespace {
PluginGlobals* gGlobals = nullptr;
}

PluginGlobals* Globals() { return gGlobals; }
void SetGlobals(PluginGlobals* globals) { gGlobals = globals; }

}  // namespace zelta
