/*
 * Keeps two independent maps keyed by dialog name, one of actions and one of inspect flags, where
 * a missing name reads as no actions and not inspected.
 */
#include "host/dialogs/dialog_scripts.h"

#include <utility>

namespace zelta::host {

void DialogScripts::Set(const std::string& dialogName, std::vector<UserAction> actions) {
  // Replaces the earlier list instead of appending to it.
  actions_[dialogName] = std::move(actions);
}

std::vector<UserAction> DialogScripts::ActionsFor(const std::string& dialogName) const {
  const auto found = actions_.find(dialogName);
  // Returns a copy, so a later Set or Clear does not disturb a caller still going through its
  // actions.
  return found == actions_.end() ? std::vector<UserAction>{} : found->second;
}

void DialogScripts::SetInspect(const std::string& dialogName, bool inspect) {
  inspected_[dialogName] = inspect;
}

bool DialogScripts::IsInspected(const std::string& dialogName) const {
  const auto found = inspected_.find(dialogName);
  return found != inspected_.end() && found->second;
}

void DialogScripts::Clear() {
  actions_.clear();
  inspected_.clear();
}

}  // namespace zelta::host
