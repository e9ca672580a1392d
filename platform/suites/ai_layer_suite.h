/*
 * Counts the layers, fetches them by index and reads their visible and editable states. Only the
 * editable state can be set.
 */
#pragma once
#include <cstdint>

#include "platform/calling_convention.h"
#include "platform/host_types.h"

namespace platform {

inline constexpr const char* kLayerSuiteName = "AI Layer Suite";
inline constexpr std::int32_t kLayerSuiteVersion = 7;

struct LayerSuite {
  HostError(ZELTA_CALL* CountLayers)(std::int32_t* count);
  HostError(ZELTA_CALL* GetNthLayer)(std::int32_t index, LayerHandle* layer);
  HostError(ZELTA_CALL* GetLayerVisible)(LayerHandle layer, HostBool* visible);
  HostError(ZELTA_CALL* GetLayerEditable)(LayerHandle layer, HostBool* editable);
  // Read the old state with GetLayerEditable first if it must be restored later.
  HostError(ZELTA_CALL* SetLayerEditable)(LayerHandle layer, HostBool editable);
};

}  // namespace platform
