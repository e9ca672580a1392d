#include "host/core/plugin_call_scope.h"

#include <cstdio>

#include "host/core/host_session.h"
#include "host/preferences/active_preferences.h"

namespace zelta::host {

PluginCallScope::PluginCallScope() {
  if (HostSession::Instance().EnterPluginCall() == 1) ActivePreferenceStore().HoldWrites();
}

PluginCallScope::~PluginCallScope() {
  if (HostSession::Instance().LeavePluginCall() != 0) return;
  try {
    ActivePreferenceStore().EndHold();
  } catch (...) {
    // Only the message could not be built; the values stay in the store for the next write.
    std::fputs("warning: cannot save preferences: out of memory\n", stderr);
  }
}

}  // namespace zelta::host
