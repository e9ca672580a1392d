/*
 * Prepares the process-wide host services for one command and puts them back when the object goes.
 * The constructor builds the output first, then resets the session and dialogs, sets the URL mode
 * and hands over a preference store whose warnings come back through that same output. The
 * destructor goes through these services in reverse order.
 */
#include "tools/zelta-export/host_setup.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/core/host_session.h"
#include "host/core/utf8_path.h"
#include "host/dialogs/dialog_manager.h"
#include "host/preferences/active_preferences.h"
#include "host/preferences/preferences_path.h"
#include "host/urls/url_opener.h"
#include "tools/zelta-export/terminal.h"
#if ZELTA_HOST_TEXT
#include "host/text/text_services.h"
#endif
#if ZELTA_HOST_RENDER
#include "host/render/rasterize_service.h"
#endif

namespace zelta::cli {
namespace {

void UsePreferences(const std::string& prefsPath, bool defaultOptions, HostOutput& output) {
  std::optional<std::filesystem::path> file;
  if (!prefsPath.empty()) {
    file = host::PathFromUtf8(prefsPath);
  } else {
    file = host::DefaultPreferencesPath();
  }
  if (!file) {
    output.Error("warning: no folder for the preference file (HOME is not set); preferences are "
                 "kept for this run only");
    host::UsePreferenceStore(nullptr);
    return;
  }
  // The callback keeps a reference to output, so the store must not outlive the HostSetup that
  // owns it.
  auto store = std::make_unique<host::PreferenceStore>(*file, [&output](std::string_view warning) {
    output.Error("warning: preferences: " + std::string(warning));
  });
  // Done before the move below, which leaves store null.
  if (defaultOptions) store->HideStoredValues();
  host::UsePreferenceStore(std::move(store));
}

}  // namespace

HostSetup::HostSetup(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
    : output_(out, err, StandardErrorIsTerminal()) {
#if ZELTA_HOST_TEXT
  host::InstallTextServices();
#endif
  host::HostSession::Instance().Reset();
#if ZELTA_HOST_RENDER
  host::InstallRasterizeService();
#endif
  host::DialogManager::Instance().Reset();
  host::UrlOpener::Instance().SetMode(commandLine.printUrls ? host::UrlMode::kPrintOnly
                                                            : host::UrlMode::kOpen);
  UsePreferences(commandLine.prefsPath, commandLine.defaultOptions, output_);
}

HostSetup::~HostSetup() {
  // The installed store's callback refers to output_, which is still alive here because members
  // are destroyed after this body.
  host::UsePreferenceStore(nullptr);
  host::UrlOpener::Instance().SetMode(host::UrlMode::kOpen);
  host::DialogManager::Instance().Reset();
  host::HostSession::Instance().CloseDocument();
}

}  // namespace zelta::cli
