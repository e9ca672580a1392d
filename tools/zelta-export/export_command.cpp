#include "tools/zelta-export/export_command.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "host/core/error_text.h"
#include "host/core/host_session.h"
#include "host/core/utf8_path.h"
#include "host/files/file_identity.h"
#include "host/dialogs/dialog_manager.h"
#include "host/document/document.h"
#include "host/document/document_loader.h"
#include "platform/error_codes.h"
#include "tools/zelta-export/commands.h"
#include "tools/zelta-export/document_overwrite.h"
#include "tools/zelta-export/host_setup.h"
#include "tools/zelta-export/options_script.h"
#include "tools/zelta-export/plugin_messages.h"
#include "tools/zelta-export/plugin_session.h"
#include "tools/zelta-export/written_files.h"

namespace zelta::cli {
namespace {

bool OptionsDialogRefused() {
  const auto& reports = host::DialogManager::Instance().Reports();
  return std::any_of(reports.begin(), reports.end(), [](const host::DialogReport& report) {
    return report.dialogName == kOptionsDialogName;
  });
}

}  // namespace

int RunExport(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  host::DocumentLoad load = host::LoadDocumentFile(host::PathFromUtf8(commandLine.inputPath));
  if (load.document == nullptr) {
    err << "zelta-export: error: " << load.error << '\n';
    return kExitFailure;
  }
  if (const auto clash = OutputThatIsTheDocument(commandLine.inputPath, commandLine.outputPath,
                                                 load.document->LayerCount())) {
    err << "zelta-export: error: " << (*clash == commandLine.outputPath ? "the output " : "the layer file ")
        << *clash << " is the input document " << commandLine.inputPath << "; nothing was written\n";
    return kExitFailure;
  }
  // A preference file that is the document would be found unusable and moved aside.
  if (!commandLine.prefsPath.empty() &&
      host::AreSameFile(host::PathFromUtf8(commandLine.prefsPath), host::PathFromUtf8(commandLine.inputPath))) {
    err << "zelta-export: error: the preference file " << commandLine.prefsPath << " is the input document "
        << commandLine.inputPath << "; nothing was written\n";
    return kExitFailure;
  }

  HostSetup setup(commandLine, out, err);
  HostOutput& output = setup.Output();
  host::DialogManager::Instance().Scripts().Set(std::string(kOptionsDialogName),
                                               OptionsDialogScript(commandLine.choices));
  host::HostSession::Instance().OpenDocument(std::move(load.document));

  platform::HostError result = platform::kNoError;
  std::vector<std::string> written;
  try {
    PluginSession session(commandLine.pluginPath);
    const WrittenFiles files(commandLine.outputPath);
    result = SendExport(session.Plugin(), commandLine.outputPath);
    written = files.Find();
    session.Finish();
  } catch (const CommandFailure& failure) {
    output.Error(std::string("error: ") + failure.what());
    return kExitFailure;
  }

  if (result != platform::kNoError) {
    output.Error("error: the export failed with code " + host::DescribeHostError(result));
    return kExitFailure;
  }
  if (OptionsDialogRefused()) {
    output.Error("error: the options dialog could not be set as asked; nothing was exported");
    return kExitFailure;
  }
  if (commandLine.choices.cancel) {
    output.Line("cancelled: nothing written");
    return kExitSuccess;
  }
  if (written.empty()) {
    output.Line("wrote no file");
    return kExitSuccess;
  }
  for (const std::string& file : written) output.Line("wrote " + file);
  return kExitSuccess;
}

}  // namespace zelta::cli
