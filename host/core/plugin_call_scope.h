#pragma once
// The host's side of one call into a plug-in's entry point. Calls nest: a handler can make
// the host call the plug-in again (while a modal dialog is open, say). The preference changes
// made during the outermost call stay in memory and are written to the preference file once,
// when that call returns: an export that stores fourteen options replaces the file once, and
// a crash in the middle of a call leaves the file as it was before it.
namespace zelta::host {

class PluginCallScope {
 public:
  PluginCallScope();
  // A failed write of the preference file is warned by the store, like a failed write of one
  // value outside a call.
  ~PluginCallScope();
  PluginCallScope(const PluginCallScope&) = delete;
  PluginCallScope& operator=(const PluginCallScope&) = delete;
};

}  // namespace zelta::host
