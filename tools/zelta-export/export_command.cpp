/*
 * Carries one export through from the input file to the report of the movies written. RunExport
 * first loads the document and compares the paths involved, so that a clash ends the run before
 * the host is set up. It then stores the dialog's script, opens the document in the host session,
 * sends the export message and collects the files. Errors, a refused dialog and a cancelled run
 * are sorted out in that order before files are reported and previews drawn. The host's dialog
 * manager and session are shared instances, so this works on state outside the function.
 */
#include "tools/zelta-export/export_command.h"

#include <algorithm>
#include <filesystem>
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
#include "tools/zelta-export/artwork_import.h"
#include "tools/zelta-export/artwork_input.h"
#include "tools/zelta-export/commands.h"
#include "tools/zelta-export/document_overwrite.h"
#include "tools/zelta-export/host_setup.h"
#include "tools/zelta-export/movie_previews.h"
#include "tools/zelta-export/options_script.h"
#include "tools/zelta-export/plugin_messages.h"
#include "tools/zelta-export/plugin_session.h"
#include "tools/zelta-export/preview_paths.h"
#include "tools/zelta-export/written_files.h"

namespace zelta::cli {
namespace {

// Any report filed under the options dialog's name counts as a refusal, whatever else it holds.
bool OptionsDialogRefused() {
  const auto& reports = host::DialogManager::Instance().Reports();
  return std::any_of(reports.begin(), reports.end(), [](const host::DialogReport& report) {
    return report.dialogName == kOptionsDialogName;
  });
}

std::int32_t VisibleLayerCount(const host::Document& document) {
  std::int32_t visible = 0;
  for (std::int32_t index = 0; index < document.LayerCount(); ++index) {
    if (document.LayerAt(index)->visible) ++visible;
  }
  return visible;
}

// Why --preview cannot be obeyed, told before anything is written; kExitSuccess when it can.
int RefusePreviewTarget(const CommandLine& commandLine, const host::Document& document, bool folder,
                        std::ostream& err) {
  const std::string& preview = commandLine.previewPath;
  // Comparing with true leaves out an unset choice, because the stored preference may still decide
  // it. That case is met after the export, in PreviewMovies. With three layers of which one is
  // visible a single image is enough, so the visible ones are counted.
  if (!folder && commandLine.choices.separateLayers == true && VisibleLayerCount(document) > 1) {
    err << "zelta-export: --preview " << preview << " is one image, but separate layer files make one movie "
        << "per layer: give a folder for their previews\nTry 'zelta-export --help'.\n";
    return kExitUsage;
  }
  if (const auto clash = PreviewThatIsTheDocument(commandLine.inputPath, commandLine.outputPath, preview, folder,
                                                  document.LayerCount())) {
    err << "zelta-export: error: the preview " << *clash << " is the input document " << commandLine.inputPath
        << "; nothing was written\n";
    return kExitFailure;
  }
  // Makes spellings comparable without touching the disk: "out/../a.zmv" and "a.zmv" become the
  // same absolute path. This also works for an output that does not exist yet; the identity test
  // next to it covers links to one that does.
  const auto normal = [](const std::string& path) {
    return std::filesystem::absolute(host::PathFromUtf8(path)).lexically_normal();
  };
  if (!folder && (normal(preview) == normal(commandLine.outputPath) ||
                  host::AreSameFile(host::PathFromUtf8(preview), host::PathFromUtf8(commandLine.outputPath)))) {
    err << "zelta-export: error: the preview " << preview << " is the output " << commandLine.outputPath
        << "; nothing was written\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

// The previews of the movies written; false when one was not written.
bool PreviewMovies(const CommandLine& commandLine, bool folder, const std::vector<std::string>& written,
                   HostOutput& output) {
  const std::string& previewPath = commandLine.previewPath;
  // The number of movies is known only now, for example when separate layers came from the stored
  // preferences. The movies stay on disk, but the run ends as a failure.
  if (!folder && written.size() > 1) {
    output.Error("error: the export wrote " + std::to_string(written.size()) + " movies, so --preview " +
                 previewPath + " needs to be a folder; no preview written");
    return false;
  }
  return WritePreviews(written, PreviewPaths(previewPath, folder, written), commandLine.previewScale, output);
}

}  // namespace

int RunExport(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  const bool artwork = IsArtworkFile(commandLine.inputPath);
  if (!artwork && commandLine.page) {
    err << "zelta-export: --page picks a page of a PDF or .ai file, and " << commandLine.inputPath
        << " is a JSON document\nTry 'zelta-export --help'.\n";
    return kExitUsage;
  }
  // Both ways give the same type, so everything below treats an imported document like a loaded
  // one.
  host::DocumentLoad load = artwork ? ImportArtwork(commandLine.inputPath, commandLine.page, err)
                                    : host::LoadDocumentFile(host::PathFromUtf8(commandLine.inputPath));
  if (load.document == nullptr) {
    err << "zelta-export: error: " << load.error << (artwork ? "; nothing was written" : "") << '\n';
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
  // Settled once before the export, so that the check of the target and the naming of the previews
  // go by the same answer.
  const bool previewFolder = !commandLine.previewPath.empty() && IsPreviewFolder(commandLine.previewPath);
  if (!commandLine.previewPath.empty()) {
    // kExitSuccess is 0, so any other status is true here and ends the run.
    if (const int refused = RefusePreviewTarget(commandLine, *load.document, previewFolder, err)) return refused;
  }

  HostSetup setup(commandLine, out, err);
  HostOutput& output = setup.Output();
  // Has to be in place before SendExport. It is stored under the same name that
  // OptionsDialogRefused looks for in the reports.
  host::DialogManager::Instance().Scripts().Set(std::string(kOptionsDialogName),
                                               OptionsDialogScript(commandLine.choices));
  // The document is moved away here, so checks that need its layers belong above this line.
  host::HostSession::Instance().OpenDocument(std::move(load.document));

  platform::HostError result = platform::kNoError;
  std::vector<std::string> written;
  try {
    PluginSession session(commandLine.pluginPath);
    // Made before the message is sent and asked after it, so that it brackets the export; keep
    // this order.
    const WrittenFiles files(commandLine.outputPath);
    result = SendExport(session.Plugin(), commandLine.outputPath);
    written = files.Find();
    // Inside the try block, so a CommandFailure while finishing also fails the run, even if movies
    // were found.
    session.Finish();
  } catch (const CommandFailure& failure) {
    output.Error(std::string("error: ") + failure.what());
    return kExitFailure;
  }

  if (result != platform::kNoError) {
    output.Error("error: the export failed with code " + host::DescribeHostError(result));
    return kExitFailure;
  }
  // Checked apart from the code above, since a result of kNoError alone does not show that the
  // dialog took the choices.
  if (OptionsDialogRefused()) {
    output.Error("error: the options dialog could not be set as asked; nothing was exported");
    return kExitFailure;
  }
  // Comes after both error checks, so a failed run is not reported as a cancelled one.
  if (commandLine.choices.cancel) {
    output.Line("cancelled: nothing written");
    return kExitSuccess;
  }
  // An export without files is reported but counts as success, and no preview is tried.
  if (written.empty()) {
    output.Line("wrote no file");
    return kExitSuccess;
  }
  for (const std::string& file : written) output.Line("wrote " + file);
  if (!commandLine.previewPath.empty() && !PreviewMovies(commandLine, previewFolder, written, output)) {
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace zelta::cli
