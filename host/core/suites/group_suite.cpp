// AI Group Suite over the open document: the clip flag of groups.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Reads and sets the clip flag of a group in the open document. Both operations pass
// EnterHostCall, enter the document through WithDocument and resolve the handle with FindGroup;
// the setter also marks the document as modified.
constexpr const char* kSuite = platform::kGroupSuiteName;

// Answers null both for a handle the document does not find and for art of another type, so the
// callers refuse the two cases with the same error. The art found can be changed although the
// document is taken as const, and SetGroupClipped relies on that.
Art* FindGroup(const Document& document, platform::ArtHandle group) {
  Art* found = document.FindArt(group);
  return found != nullptr && found->type == platform::kArtTypeGroup ? found : nullptr;
}

HostError ZELTA_CALL GetGroupClipped(platform::ArtHandle group, platform::HostBool* clipped) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetGroupClipped")) return e;
  if (clipped == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetGroupClipped", [&](Document& document) {
    const Art* found = FindGroup(document, group);
    if (found == nullptr) return platform::kBadParameterError;
    *clipped = found->clipped ? 1 : 0;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetGroupClipped(platform::ArtHandle group, platform::HostBool clipped) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetGroupClipped")) return e;
  return WithDocument(kSuite, "SetGroupClipped", [&](Document& document) {
    Art* found = FindGroup(document, group);
    if (found == nullptr) return platform::kBadParameterError;
    // Any value other than 0 sets the flag: a plug-in that passes 2 reads back 1.
    found->clipped = clipped != 0;
    document.MarkModified();
    return platform::kNoError;
  });
}

constexpr platform::GroupSuite kTable{GetGroupClipped, SetGroupClipped};

}  // namespace

const platform::GroupSuite& GroupSuiteTable() { return kTable; }

}  // namespace zelta::host
