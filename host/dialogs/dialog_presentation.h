#pragma once
// How a command-line host shows a dialog nobody can look at: the texts of its static items,
// in reading order (top to bottom, then left to right), one per line, on one of its output
// streams. The error dialog's message goes to the error output, the About box's texts to the
// standard output; other dialogs show nothing.
#include <string>
#include <string_view>

#include "host/dialogs/dialog_objects.h"

namespace zelta::host {

enum class Presentation { kNone, kStaticTextsToStandardOutput, kStaticTextsToErrorOutput };

inline constexpr std::string_view kErrorDialogName = "Error Dialog";
inline constexpr std::string_view kAboutDialogName = "About Dialog";

Presentation DefaultPresentation(std::string_view dialogName);

// The static texts as shown, each without trailing blanks and followed by a newline.
std::string StaticTexts(const DialogObject& dialog);

}  // namespace zelta::host
