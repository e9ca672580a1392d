// Suites the plug-in holds but never calls: a table each, so that every one has an address
// of its own, carrying the version it is served at.
#include "host/core/suite_tables.h"

namespace zelta::host {
namespace {

constexpr platform::UncalledSuite kMdMemory{platform::kMdMemorySuiteVersion};
constexpr platform::UncalledSuite kAccess{platform::kAccessSuiteVersion};
constexpr platform::UncalledSuite kFixedMath{platform::kFixedMathSuiteVersion};
constexpr platform::UncalledSuite kText{platform::kTextSuiteVersion};
constexpr platform::UncalledSuite kUndo{platform::kUndoSuiteVersion};
constexpr platform::UncalledSuite kContext{platform::kContextSuiteVersion};
constexpr platform::UncalledSuite kMeshPatch{platform::kMeshPatchSuiteVersion};
constexpr platform::UncalledSuite kIcon{platform::kIconSuiteVersion};

}  // namespace

const platform::UncalledSuite& MdMemorySuiteTable() { return kMdMemory; }
const platform::UncalledSuite& AccessSuiteTable() { return kAccess; }
const platform::UncalledSuite& FixedMathSuiteTable() { return kFixedMath; }
const platform::UncalledSuite& TextSuiteTable() { return kText; }
const platform::UncalledSuite& UndoSuiteTable() { return kUndo; }
const platform::UncalledSuite& ContextSuiteTable() { return kContext; }
const platform::UncalledSuite& MeshPatchSuiteTable() { return kMeshPatch; }
const platform::UncalledSuite& IconSuiteTable() { return kIcon; }

}  // namespace zelta::host
