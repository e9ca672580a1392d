/*
 * Runs the commands that need the plug-in but no input document. Each sets up the host, then
 * passes WithPlugin a function that does its one request; WithPlugin owns the plug-in's start and
 * shutdown and turns its answer into an exit status. The HostSetup in each command is declared
 * first, so it outlives the plug-in.
 */
#include "tools/zelta-export/plugin_commands.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "host/core/error_text.h"
#include "host/core/host_session.h"
#include "host/dialogs/dialog_manager.h"
#include "host/document/document.h"
#include "platform/error_codes.h"
#include "tools/zelta-export/commands.h"
#include "tools/zelta-export/dialog_choices.h"
#include "tools/zelta-export/host_setup.h"
#include "tools/zelta-export/plugin_messages.h"
#include "tools/zelta-export/plugin_session.h"

namespace zelta::cli {
namespace {

// Starts the plug-in, runs the command's part, shuts the plug-in down; a non-zero answer
// of the plug-in fails the command with this description.
int WithPlugin(const CommandLine& commandLine, HostOutput& output, const std::string& what,
               const std::function<platform::HostError(host::PluginInstance&)>& body) {
  try {
    PluginSession session(commandLine.pluginPath);
    const platform::HostError result = body(session.Plugin());
    // Finish comes before the result is examined, so a plug-in that answered with an error is shut
    // down in the same way as one that succeeded.
    session.Finish();
    if (result != platform::kNoError) {
      output.Error("error: " + what + " failed with code " + host::DescribeHostError(result));
      return kExitFailure;
    }
  } catch (const CommandFailure& failure) {
    output.Error(std::string("error: ") + failure.what());
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace

int ListFormats(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  HostSetup setup(commandLine, out, err);
  // The body writes straight to out, not through HostOutput, and always answers kNoError, so this
  // command fails only by an exception.
  return WithPlugin(commandLine, setup.Output(), "listing the formats",
                    [&](host::PluginInstance& plugin) {
    for (const platform::FileFormatObject* format : plugin.FileFormats()) {
      out << "format: \"" << format->title << "\" (name \"" << format->name << "\", extension \""
          << format->extension << "\", options " << format->options << ")\n";
    }
    for (const platform::MenuItemObject* item : plugin.MenuItems()) {
      out << "menu item: \"" << item->itemText << "\" in group \"" << item->groupName << "\"\n";
    }
    // HostOutput flushes its own text but not this listing, so it is flushed here, before the
    // plug-in is shut down and can cause further messages.
    out.flush();
    return platform::kNoError;
  });
}

int ShowOptions(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  HostSetup setup(commandLine, out, err);
  // Has to follow the HostSetup, whose constructor resets the dialog manager.
  host::DialogManager::Instance().Scripts().SetInspect(std::string(kOptionsDialogName), true);
  // The dialog opens before the document is looked at; an empty one stands by all the same.
  host::HostSession::Instance().OpenDocument(std::make_unique<host::Document>());
  // The export message is sent only to make the plug-in open its dialog, hence the empty output
  // path.
  const int status = WithPlugin(commandLine, setup.Output(), "showing the options",
                                [](host::PluginInstance& plugin) { return SendExport(plugin, ""); });
  // Any report means the dialog did not come up as expected, even though the plug-in answered
  // without an error. When the status is already a failure, WithPlugin has printed the reason and
  // a second message is left out.
  if (status == kExitSuccess && !host::DialogManager::Instance().Reports().empty()) {
    setup.Output().Error("error: the options dialog could not be shown");
    return kExitFailure;
  }
  return status;
}

int ShowAbout(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  HostSetup setup(commandLine, out, err);
  // SendAbout is passed as the body itself; its answer becomes the command's result.
  return WithPlugin(commandLine, setup.Output(), "the About box", SendAbout);
}

int PickAboutMenuItem(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  HostSetup setup(commandLine, out, err);
  // Whether a URL is opened or printed was settled by the HostSetup above, so the request is the
  // same in both cases.
  return WithPlugin(commandLine, setup.Output(), "the About menu item", SendAboutMenuItem);
}

}  // namespace zelta::cli
