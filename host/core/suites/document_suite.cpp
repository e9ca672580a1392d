// AI Document Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kDocumentSuiteName;

HostError ZELTA_CALL GetDocumentOrigin(platform::HostPoint*) noexcept {
  return Unserved(kSuite, "GetDocumentOrigin");
}

HostError ZELTA_CALL SetDocumentOrigin(const platform::HostPoint*) noexcept {
  return Unserved(kSuite, "SetDocumentOrigin");
}

HostError ZELTA_CALL GetDocumentSetup(platform::DocumentSetup*) noexcept {
  return Unserved(kSuite, "GetDocumentSetup");
}

HostError ZELTA_CALL GetDocumentModified(platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetDocumentModified");
}

constexpr platform::DocumentSuite kTable{GetDocumentOrigin, SetDocumentOrigin, GetDocumentSetup,
                                         GetDocumentModified};

}  // namespace

const platform::DocumentSuite& DocumentSuiteTable() { return kTable; }

}  // namespace zelta::host
