#pragma once
// Suites the plug-in acquires with the others but never calls.
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kMdMemorySuiteName = "AI MdMemory Suite";
inline constexpr std::int32_t kMdMemorySuiteVersion = 1;
inline constexpr const char* kAccessSuiteName = "SP Access Suite";
inline constexpr std::int32_t kAccessSuiteVersion = 3;
inline constexpr const char* kFixedMathSuiteName = "AI Fixed Math Suite";
inline constexpr std::int32_t kFixedMathSuiteVersion = 2;
inline constexpr const char* kTextSuiteName = "AI Text Suite";
inline constexpr std::int32_t kTextSuiteVersion = 3;
inline constexpr const char* kUndoSuiteName = "AI Undo Suite";
inline constexpr std::int32_t kUndoSuiteVersion = 3;
inline constexpr const char* kContextSuiteName = "AI Context Suite";
inline constexpr std::int32_t kContextSuiteVersion = 2;
inline constexpr const char* kMeshPatchSuiteName = "AI Mesh Patch Suite";
inline constexpr std::int32_t kMeshPatchSuiteVersion = 1;
inline constexpr const char* kIconSuiteName = "ADM Icon Suite";
inline constexpr std::int32_t kIconSuiteVersion = 1;
inline constexpr const char* kRuntimeSuiteName = "AI Runtime Suite";
inline constexpr std::int32_t kRuntimeSuiteVersion = 6;

// Tables the plug-in holds but does not call. Each carries the host's version so that a
// table is never empty.
struct UncalledSuite {
  std::int32_t version;
};

using MdMemorySuite = UncalledSuite;
using AccessSuite = UncalledSuite;
using FixedMathSuite = UncalledSuite;
using TextSuite = UncalledSuite;
using UndoSuite = UncalledSuite;
using ContextSuite = UncalledSuite;
using MeshPatchSuite = UncalledSuite;
using IconSuite = UncalledSuite;

// Only tested for presence.
struct RuntimeSuite {
  HostError(ZELTA_CALL* GetAppName)(const char** name);
};

}  // namespace platform
