/*
 * Holds the active store in a function-local static built on first use; replacing it destroys the
 * previous store, so earlier references must not be kept.
 */
#include "host/preferences/active_preferences.h"

#include <utility>

namespace zelta::host {
namespace {

std::unique_ptr<PreferenceStore>& Active() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
  return store;
}

}  // namespace

PreferenceStore& ActivePreferenceStore() { return *Active(); }

void UsePreferenceStore(std::unique_ptr<PreferenceStore> store) {
  Active() = store != nullptr ? std::move(store) : std::make_unique<PreferenceStore>();
}

}  // namespace zelta::host
