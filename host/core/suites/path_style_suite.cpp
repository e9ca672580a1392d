// AI Path Style Suite over the open document: the fill, stroke and clip flag of paths (and
// mystery paths). Positions in gradient paint are relative to the ruler origin.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/host_records.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Reads and replaces the paint style of a path in the open document. FindPath resolves the handle,
// and ToHostStyle and FromHostStyle convert between the document's style and the plug-in's record,
// with the document at hand for the conversion. A style is set as a whole, so a plug-in that wants
// to change one part reads the style, edits it and sets it again.
constexpr const char* kSuite = platform::kPathStyleSuiteName;

// Null stands for an unknown handle and also for art that is not a path, such as a group, so
// callers need a single test.
Art* FindPath(const Document& document, platform::ArtHandle path) {
  Art* found = document.FindArt(path);
  return found != nullptr && IsPathType(found->type) ? found : nullptr;
}

HostError ZELTA_CALL GetPathStyle(platform::ArtHandle path, platform::PathStyle* style) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetPathStyle")) return e;
  if (style == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetPathStyle", [&](Document& document) {
    const Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    *style = ToHostStyle(document, found->style);
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetPathStyle(platform::ArtHandle path, const platform::PathStyle* style) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetPathStyle")) return e;
  if (style == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "SetPathStyle", [&](Document& document) {
    Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    PathStyle incoming;
    if (HostError e = FromHostStyle(document, *style, found->style, &incoming)) return e;
    found->style = incoming;
    document.MarkModified();
    return platform::kNoError;
  });
}

constexpr platform::PathStyleSuite kTable{GetPathStyle, SetPathStyle};

}  // namespace

const platform::PathStyleSuite& PathStyleSuiteTable() { return kTable; }

}  // namespace zelta::host
