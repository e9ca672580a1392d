// AI Expand Suite over the open document: art replaced in place by plain art that looks the
// same (host/document/expand_art.h). Text goes through the text service, which the Windows
// build does not have; there text answers kCantHappenError.
#include "host/core/host_session.h"
#include "host/document/library_services.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/expand_art.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kExpandSuiteName;

// steps counts the steps of blends; this host has no blends.
HostError ZELTA_CALL Expand(platform::ArtHandle art, std::int32_t flags, std::int32_t) noexcept {
  if (HostError e = EnterHostCall(kSuite, "Expand")) return e;
  return WithDocument(kSuite, "Expand", [&](Document& document) {
    Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    Art* result = nullptr;
    if (HostError e = ExpandArt(document, *found, flags, TheLibraryServices().expandText, &result))
      return e;
    if (result != found) document.MarkModified();
    return platform::kNoError;
  });
}

constexpr platform::ExpandSuite kTable{Expand};

}  // namespace

const platform::ExpandSuite& ExpandSuiteTable() { return kTable; }

}  // namespace zelta::host
