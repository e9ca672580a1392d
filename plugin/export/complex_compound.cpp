/*
 * Looks one level up the art tree to choose between an object and the compound path directly
 * holding it.
 */
#include "plugin/export/complex_compound.h"

#include "platform/art_types.h"
#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"

namespace zelta {

platform::HostError ConversionUnit(platform::ArtHandle art, platform::ArtHandle& unit) {
  unit = art;
  const platform::ArtSuite* arts = ArtSuite();
  platform::ArtHandle parent = nullptr;
  platform::HostError error = arts->GetArtParent(art, &parent);
  // unit already equals art, so both exits leave it set; having no parent is not an error.
  if (error != platform::kNoError || parent == nullptr) return error;
  std::int16_t parentType = 0;
  error = arts->GetArtType(parent, &parentType);
  if (error == platform::kNoError && parentType == platform::kArtTypeCompoundPath) unit = parent;
  return error;
}

}  // namespace zelta
