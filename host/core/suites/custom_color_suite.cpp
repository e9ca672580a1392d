// AI Custom Color Suite over the open document's custom colour definitions.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/host_records.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Looks up a custom colour by its handle in the open document and hands the plug-in a converted
// copy of the definition, so the plug-in does not get a pointer into the document.
constexpr const char* kSuite = platform::kCustomColorSuiteName;

HostError ZELTA_CALL GetCustomColor(platform::CustomColorHandle handle,
                                    platform::CustomColor* color) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetCustomColor")) return e;
  // Tested before the document is fetched, so a null record gives a bad parameter error even when
  // no document is open.
  if (color == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetCustomColor", [&](Document& document) {
    const CustomColorDefinition* found = document.FindCustomColor(handle);
    // An unknown handle returns before the write and leaves the caller's record as it was.
    if (found == nullptr) return platform::kBadParameterError;
    *color = ToHostCustomColor(*found);
    return platform::kNoError;
  });
}

constexpr platform::CustomColorSuite kTable{GetCustomColor};

}  // namespace

const platform::CustomColorSuite& CustomColorSuiteTable() { return kTable; }

}  // namespace zelta::host
