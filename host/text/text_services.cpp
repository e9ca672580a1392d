/*
 * Puts text expansion and text bounds into the library table through two adapters that supply the
 * process's engine, since the table's functions take none.
 */
#include "host/text/text_services.h"

#include "host/document/library_services.h"
#include "host/text/text_expansion.h"

namespace zelta::host {
namespace {

platform::HostError ExpandText(Document& document, Art& text, Art** result) {
  return ExpandTextArt(TheTextEngine(), document, text, result);
}

bool TextBounds(const Art& text, platform::HostRect* bounds) {
  return TextArtBounds(TheTextEngine(), text, bounds);
}

}  // namespace

TextEngine& TheTextEngine() {
  // Installing the services only stores function pointers; the fonts are loaded when the engine is
  // first asked for.
  static const std::unique_ptr<TextEngine> engine = TextEngine::WithSystemFonts();
  return *engine;
}

void InstallTextServices() {
  LibraryServices& services = TheLibraryServices();
  services.expandText = ExpandText;
  services.textBounds = TextBounds;
}

}  // namespace zelta::host
