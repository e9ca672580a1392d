// AI Document Suite over the open document: the ruler origin (page coordinates), the setup
// with the artboard size, and whether anything changed since the document was opened.
#include <cmath>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/document_limits.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Lets a plug-in read and move the ruler origin, read the setup and ask whether the document was
// modified. Each operation passes EnterHostCall, tests its pointer and then reaches the document
// through WithDocument, which supplies the error when none is open. Setting the origin is the one
// operation here that changes the document.
constexpr const char* kSuite = platform::kDocumentSuiteName;

// Refuses NaN and the infinities, then compares the magnitude, so the limit holds on both sides of
// zero and the limit itself is still allowed.
bool IsPageCoordinate(float value) {
  return std::isfinite(value) && std::fabs(static_cast<double>(value)) <= kMaxCoordinate;
}

HostError ZELTA_CALL GetDocumentOrigin(platform::HostPoint* origin) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetDocumentOrigin")) return e;
  if (origin == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetDocumentOrigin", [&](Document& document) {
    *origin = document.Origin();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetDocumentOrigin(const platform::HostPoint* origin) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetDocumentOrigin")) return e;
  // The null test has to come first, since the other two read through the pointer. One bad
  // coordinate refuses the whole point, so h is not set without v.
  if (origin == nullptr || !IsPageCoordinate(origin->h) || !IsPageCoordinate(origin->v))
    return platform::kBadParameterError;
  return WithDocument(kSuite, "SetDocumentOrigin", [&](Document& document) {
    document.SetOrigin(*origin);
    // Marked even when the new origin equals the old one, since nothing compares the two.
    document.MarkModified();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetDocumentSetup(platform::DocumentSetup* setup) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetDocumentSetup")) return e;
  if (setup == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetDocumentSetup", [&](Document& document) {
    *setup = document.Setup();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetDocumentModified(platform::HostBool* modified) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetDocumentModified")) return e;
  if (modified == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetDocumentModified", [&](Document& document) {
    *modified = document.Modified() ? 1 : 0;
    return platform::kNoError;
  });
}

constexpr platform::DocumentSuite kTable{GetDocumentOrigin, SetDocumentOrigin, GetDocumentSetup,
                                         GetDocumentModified};

}  // namespace

const platform::DocumentSuite& DocumentSuiteTable() { return kTable; }

}  // namespace zelta::host
