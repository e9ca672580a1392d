#pragma once
// The host's dialog manager: runs the plug-in's modal dialogs and owns everything the
// dialog suites touch, since their functions carry no context of their own. The user's part
// comes from DialogScripts; what a dialog shows goes to the standard and error output sinks;
// whatever the host had to refuse or could not do is kept as a report the command line can
// show.
//
// A modal run: the dialog is built from its template, the init procedure runs (a non-zero
// answer is reported and the run ends with 0: no item closed the dialog), an inspected dialog
// is rendered to the standard output and closed with Cancel without notifications; otherwise
// the dialog is presented (see dialog_presentation.h), the script's actions are played, and
// if the dialog is still open after them the user presses OK. A refused action is reported
// and closes the dialog with Cancel; so does an OK press that leaves the dialog open.
// Actions still in the script when the dialog closes are reported, not played.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dialogs/dialog_objects.h"
#include "host/dialogs/dialog_presentation.h"
#include "host/dialogs/dialog_scripts.h"
#include "host/dialogs/plugin_resource_cache.h"
#include "host/resources/dialog_template.h"

namespace zelta::host {

using TextSink = std::function<void(std::string_view text)>;

struct ModalRequest {
  std::string name;
  std::int32_t resourceId = 0;
  const DialogTemplate* dialogTemplate = nullptr;
  platform::PluginRef plugin = nullptr;
  platform::DialogInitProc init = nullptr;
  void* userData = nullptr;
};

struct DialogReport {
  std::string dialogName;
  std::string message;
};

// "Error Dialog": item 1004 (combo box) is disabled
std::string DescribeReport(const DialogReport& report);

using ReportSink = std::function<void(const DialogReport& report)>;

class DialogManager {
 public:
  DialogManager(const DialogManager&) = delete;
  DialogManager& operator=(const DialogManager&) = delete;

  static DialogManager& Instance();

  DialogScripts& Scripts() { return scripts_; }
  PluginResourceCache& Resources() { return resources_; }

  // An empty sink restores the default: stdout, stderr.
  void SetStandardOutput(TextSink sink) { standardOutput_ = std::move(sink); }
  void SetErrorOutput(TextSink sink) { errorOutput_ = std::move(sink); }
  void WriteStandardOutput(std::string_view text) const;
  void WriteErrorOutput(std::string_view text) const;

  // Overrides the default presentation of the dialogs run under this name.
  void SetPresentation(const std::string& dialogName, Presentation presentation);
  Presentation PresentationOf(const std::string& dialogName) const;

  // The id of the item that closed the dialog; 0 when it never opened.
  std::int32_t RunModal(const ModalRequest& request);

  // Kept in Reports() and passed to the report sink when one is set (the dialog suite sets
  // it to the host's log).
  void Report(std::string dialogName, std::string message);
  const std::vector<DialogReport>& Reports() const { return reports_; }
  void SetReportSink(ReportSink sink) { reportSink_ = std::move(sink); }

  // The objects behind references handed to the plug-in, while their dialog is open (and
  // the notifier while its notification runs); nullptr for anything else.
  DialogObject* FindDialog(platform::DialogRef dialog) const;
  ItemObject* FindItem(platform::ItemRef item) const;
  ListObject* FindList(platform::ListRef list) const;
  EntryObject* FindEntry(platform::EntryRef entry) const;
  NotifierObject* FindNotifier(platform::NotifierRef notifier) const;
  std::size_t OpenDialogCount() const { return open_.size(); }

  // Runs the item's notification as the user's action caused it: its notify procedure, or
  // the default handling when it has none.
  void Notify(ItemObject& item);

  // Forgets scripts, presentation overrides, reports and cached resources; the sinks stay.
  void Reset();

 private:
  DialogManager() = default;

  void Present(const DialogObject& dialog) const;
  void PlayScript(DialogObject& dialog);
  // False when the action was refused (reported, dialog closed with Cancel).
  bool Play(DialogObject& dialog, const UserAction& action);

  DialogScripts scripts_;
  PluginResourceCache resources_;
  TextSink standardOutput_;
  TextSink errorOutput_;
  ReportSink reportSink_;
  std::map<std::string, Presentation> presentations_;
  std::vector<DialogReport> reports_;
  std::vector<DialogObject*> open_;         // innermost last
  std::vector<NotifierObject*> notifiers_;  // innermost last
};

}  // namespace zelta::host
