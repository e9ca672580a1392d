#pragma once
// The text services of the host's library table (host/document/library_services.h): expanding
// text art into outlines and its bounds, with the machine's fonts. Programs and test
// fixtures that open a host session install them at start-up; without them the host cannot
// expand text.
#include "host/text/text_engine.h"

namespace zelta::host {

void InstallTextServices();

// The process's engine over the machine's fonts, made on first use; the renderer draws text
// with it too.
TextEngine& TheTextEngine();

}  // namespace zelta::host
