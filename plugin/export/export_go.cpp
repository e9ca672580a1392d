#include "platform/error_codes.h"
#include "plugin/shell/handlers.h"

namespace zelta {

// Placeholder until the export driver lands.
platform::HostError ExportGo(platform::FileFormatMessage&) { return platform::kNoError; }

}  // namespace zelta
