#pragma once
// What the user does in each dialog, by the name the plug-in runs it under ("Cool Options
// Dialog for Export", "About Dialog", "Error Dialog"): the actions played on every run of
// that dialog, and whether the dialog is only to be inspected (shown after its
// initialisation, then closed with Cancel without any notification).
#include <map>
#include <string>
#include <vector>

#include "host/dialogs/user_action.h"

namespace zelta::host {

class DialogScripts {
 public:
  void Set(const std::string& dialogName, std::vector<UserAction> actions);
  // The actions for a dialog; empty when none were set.
  std::vector<UserAction> ActionsFor(const std::string& dialogName) const;

  void SetInspect(const std::string& dialogName, bool inspect);
  bool IsInspected(const std::string& dialogName) const;

  void Clear();

 private:
  std::map<std::string, std::vector<UserAction>> actions_;
  std::map<std::string, bool> inspected_;
};

}  // namespace zelta::host
