/*
 * Opens the maker's page or a help page in the browser on behalf of the About menu item and the
 * dialog buttons. Help pages go through OpenHelpPage, which builds a local URL from the plug-in's
 * path, and all requests end in OpenWebPage.
 */
#include "plugin/shell/web_pages.h"

#include <cstring>

#include "plugin/shell/dialog_notify.h"
#include "plugin/shell/handlers.h"
#include "plugin/shell/host_services.h"
#include "plugin/shell/url_text.h"

namespace zelta {
namespace {

// Opens a page of the help folder beside the plug-in file; nothing when any of the host
// services it needs is missing or the URL would not fit.
void OpenHelpPage(platform::ItemRef item, const char* page) {
  // Only the presence of this suite is required; none of its functions is called here.
  if (RuntimeSuite() == nullptr) return;
  const platform::AdmItemSuite* items = AdmItemSuite();
  const platform::AdmDialogSuite* dialogs = AdmDialogSuite();
  const platform::PluginsSuite* plugins = PluginsSuite();
  if (items == nullptr || dialogs == nullptr || plugins == nullptr) return;

  platform::DialogRef dialog = nullptr;
  // The path is reached in steps: the item gives its dialog, the dialog its plug-in, the plug-in
  // its file path.
  if (items->GetDialog(item, &dialog) != platform::kNoError || dialog == nullptr) return;
  platform::PluginRef plugin = nullptr;
  if (dialogs->GetPluginRef(dialog, &plugin) != platform::kNoError || plugin == nullptr) return;
  char path[kUrlBufferSize] = {};
  if (plugins->GetPluginFilePath(plugin, path) != platform::kNoError) return;
  path[kUrlBufferSize - 1] = 0;

  char url[kUrlBufferSize] = {};
  if (!BuildPluginFolderUrl(path, url)) return;
  if (!AppendUrlPage(url, page)) return;
  OpenWebPage(nullptr, url);
}

}  // namespace

void OpenWebPage(const platform::MessageHeader* message, const char* url) {
  const platform::UrlSuite* urls = UrlSuite();
  if (urls == nullptr) return;
  // OpenUrl is tried only when a browser is available; if either call reports false, control falls
  // through to the About box.
  if (urls->IsBrowserAvailable() && urls->OpenUrl(url != nullptr ? url : kMakerWebPage)) return;
  if (message != nullptr) ShowAboutBox(*message);
}

platform::HostError AboutMenuAction(const platform::MessageHeader& message) {
  // Passing the message enables the About box fallback; the button handlers pass none and so fail
  // silently.
  OpenWebPage(&message, nullptr);
  return platform::kNoError;
}

void ZELTA_CALL PassToDefault(platform::ItemRef item, platform::NotifierRef notifier) {
  if (const platform::AdmItemSuite* items = AdmItemSuite()) items->DefaultNotify(item, notifier);
}

void ZELTA_CALL OnWebButton(platform::ItemRef item, platform::NotifierRef notifier) {
  OpenWebPage(nullptr, nullptr);
  PassToDefault(item, notifier);
}

void ZELTA_CALL OnTeamButton(platform::ItemRef item, platform::NotifierRef notifier) {
  // OpenHelpPage reports no failure, so the default notification below runs whether or not a page
  // opened.
  OpenHelpPage(item, kTeamPage);
  PassToDefault(item, notifier);
}

void ZELTA_CALL OnHelpButton(platform::ItemRef item, platform::NotifierRef notifier) {
  OpenHelpPage(item, kContextHelpPage);
  PassToDefault(item, notifier);
}

}  // namespace zelta
