// AI Layer Suite over the open document: layer 0 is the topmost.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Lets a plug-in walk the layers of the open document and read or set their flags. The usual path
// is CountLayers, then GetNthLayer for a handle, then the flag operations with that handle. The
// two flag getters share ReadFlag, while the setter does its own lookup and marks the document as
// modified.
constexpr const char* kSuite = platform::kLayerSuiteName;

HostError ZELTA_CALL CountLayers(std::int32_t* count) noexcept {
  if (HostError e = EnterHostCall(kSuite, "CountLayers")) return e;
  if (count == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "CountLayers", [&](Document& document) {
    *count = document.LayerCount();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetNthLayer(std::int32_t index, platform::LayerHandle* layer) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetNthLayer")) return e;
  if (layer == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetNthLayer", [&](Document& document) {
    // The index is not tested here; LayerAt answers null for one it has no layer for, and that
    // becomes the bad parameter error.
    Layer* found = document.LayerAt(index);
    if (found == nullptr) return platform::kBadParameterError;
    *layer = found;
    return platform::kNoError;
  });
}

// The shared body of the flag getters: the caller supplies its operation name, which goes to
// EnterHostCall and WithDocument, and a function that picks the flag from the layer. The function
// runs after the layer is found, so it need not test for null.
template <typename Read>
HostError ReadFlag(const char* operation, platform::LayerHandle layer, platform::HostBool* flag,
                   Read read) noexcept {
  if (HostError e = EnterHostCall(kSuite, operation)) return e;
  if (flag == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, operation, [&](Document& document) {
    const Layer* found = document.FindLayer(layer);
    if (found == nullptr) return platform::kBadParameterError;
    *flag = read(*found) ? 1 : 0;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetLayerVisible(platform::LayerHandle layer, platform::HostBool* visible) noexcept {
  return ReadFlag("GetLayerVisible", layer, visible, [](const Layer& l) { return l.visible; });
}

HostError ZELTA_CALL GetLayerEditable(platform::LayerHandle layer,
                                      platform::HostBool* editable) noexcept {
  // The name must stay that of the calling operation, because the log line written when no
  // document is open is built from it.
  return ReadFlag("GetLayerEditable", layer, editable, [](const Layer& l) { return l.editable; });
}

HostError ZELTA_CALL SetLayerEditable(platform::LayerHandle layer, platform::HostBool editable) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetLayerEditable")) return e;
  return WithDocument(kSuite, "SetLayerEditable", [&](Document& document) {
    Layer* found = document.FindLayer(layer);
    if (found == nullptr) return platform::kBadParameterError;
    found->editable = editable != 0;
    // Reached after the layer was found, so a refused call does not mark the document. A call that
    // sets the value the layer already has does mark it.
    document.MarkModified();
    return platform::kNoError;
  });
}

// The functions are matched to the table by position. GetLayerVisible and GetLayerEditable have
// the same signature, so swapping them would still compile and would give plug-ins the wrong flag.
constexpr platform::LayerSuite kTable{CountLayers, GetNthLayer, GetLayerVisible, GetLayerEditable,
                                      SetLayerEditable};

}  // namespace

const platform::LayerSuite& LayerSuiteTable() { return kTable; }

}  // namespace zelta::host
