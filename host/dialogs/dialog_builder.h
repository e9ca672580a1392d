#pragma once
// Builds the runtime dialog from the plug-in's dialog template: one item per template item
// in template order, with its id, kind, style, rectangle and text; combo boxes get an empty
// entry list; items carrying WS_DISABLED start disabled. Nothing is checked yet.
#include <memory>

#include "host/dialogs/dialog_objects.h"
#include "host/resources/dialog_template.h"

namespace zelta::host {

std::unique_ptr<DialogObject> BuildDialog(const DialogTemplate& dialogTemplate);

}  // namespace zelta::host
