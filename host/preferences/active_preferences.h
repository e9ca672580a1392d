#pragma once
// The store that the host's preference suite serves. Until a host chooses one (the command
// line's --prefs FILE, or the default path), it is an empty store in memory: a host that was
// told nothing never reads or writes a user's preference file.
#include <memory>

#include "host/preferences/preference_store.h"

namespace zelta::host {

PreferenceStore& ActivePreferenceStore();

// nullptr goes back to a fresh store in memory.
void UsePreferenceStore(std::unique_ptr<PreferenceStore> store);

}  // namespace zelta::host
