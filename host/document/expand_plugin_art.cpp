/*
 * Copies the plug-in art's children in order into a new group, each below the one before, so that
 * their stacking is kept.
 */
#include "host/document/expand_plugin_art.h"

#include "platform/error_codes.h"

namespace zelta::host {

platform::HostError ExpandPluginArt(Document& document, Art& pluginArt, Art** result) {
  *result = nullptr;
  Art* group = nullptr;
  if (platform::HostError e =
          document.NewArt(platform::kArtTypeGroup, platform::kPlaceAbove, pluginArt, &group))
    return e;
  for (const Art* child = pluginArt.firstChild; child != nullptr; child = child->next) {
    Art* copy = nullptr;
    if (platform::HostError e =
            document.DuplicateArt(*child, platform::kPlaceInsideOnBottom, *group, &copy)) {
      // Disposing the group also removes the copies already placed in it.
      document.DisposeArt(*group);
      return e;
    }
  }
  *result = group;
  return platform::kNoError;
}

}  // namespace zelta::host
