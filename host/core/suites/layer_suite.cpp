// AI Layer Suite: acquirable now; its operations wait for the document model of this host.
#include "host/core/suite_tables.h"
#include "host/core/unserved_operation.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kLayerSuiteName;

HostError ZELTA_CALL CountLayers(std::int32_t*) noexcept { return Unserved(kSuite, "CountLayers"); }

HostError ZELTA_CALL GetNthLayer(std::int32_t, platform::LayerHandle*) noexcept {
  return Unserved(kSuite, "GetNthLayer");
}

HostError ZELTA_CALL GetLayerVisible(platform::LayerHandle, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetLayerVisible");
}

HostError ZELTA_CALL GetLayerEditable(platform::LayerHandle, platform::HostBool*) noexcept {
  return Unserved(kSuite, "GetLayerEditable");
}

HostError ZELTA_CALL SetLayerEditable(platform::LayerHandle, platform::HostBool) noexcept {
  return Unserved(kSuite, "SetLayerEditable");
}

constexpr platform::LayerSuite kTable{CountLayers, GetNthLayer, GetLayerVisible, GetLayerEditable,
                                      SetLayerEditable};

}  // namespace

const platform::LayerSuite& LayerSuiteTable() { return kTable; }

}  // namespace zelta::host
