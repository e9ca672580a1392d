#include "plugin/export/complex_objects.h"

namespace zelta {

// Placeholder until the complex-object pass lands: nothing is replaced, so the record
// stays unused and the document unchanged.
platform::HostError ProcessComplexObjects(TempArtRecord& record, platform::LayerHandle,
                                          const ExportSettings&) {
  record.used = false;
  return platform::kNoError;
}

}  // namespace zelta
