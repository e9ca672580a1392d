#include "plugin/export/complex_objects.h"

#include "platform/art_types.h"
#include "plugin/export/art_attributes.h"
#include "plugin/export/complex_compound.h"
#include "plugin/export/complex_expansion.h"
#include "plugin/export/complex_paint.h"
#include "plugin/export/complex_progress.h"
#include "plugin/export/complex_rasterization.h"
#include "plugin/shell/host_services.h"

namespace zelta {
namespace {

using platform::ArtHandle;
using platform::HostError;
using platform::kNoError;

void Remember(HostError& first, HostError error) {
  if (first == kNoError) first = error;
}

// Paths are converted only for the paint the request is about.
bool PassesPathFilter(std::int16_t artType, ConversionKind kind, ArtHandle art) {
  if (artType != platform::kArtTypePath) return true;
  if (kind == ConversionKind::kPatternExpand) return IsPatternPainted(art);
  if (kind == ConversionKind::kGradientExpand) return HasManyStopGradient(art);
  return true;
}

bool IsConvertibleType(std::int16_t type) {
  switch (type) {
    case platform::kArtTypeGeneric:
    case platform::kArtTypePath:
    case platform::kArtTypeText:
    case platform::kArtTypePluginArt:
    case platform::kArtTypeMesh:
      return true;
    default:
      return false;
  }
}

struct Conversion {
  HostError error;
  ArtHandle replacement;  // the candidate, recorded as it is after a failure
};

// member: the object the request found; the source is its compound path when it differs.
Conversion ConvertByKind(ArtHandle source, ArtHandle member, ArtHandle duplicate, std::int16_t artType,
                         std::int16_t type, ConversionKind kind, const ExportSettings& settings) {
  const bool compound = member != source;
  switch (kind) {
    case ConversionKind::kExpand:
    case ConversionKind::kGradientExpand:
      return {ExpandDuplicate(duplicate, compound ? member : duplicate), duplicate};
    case ConversionKind::kPatternExpand:
      return {ExpandPatternDuplicate(duplicate, artType, compound), duplicate};
    case ConversionKind::kMeshRaster: {
      if (type != platform::kArtTypeMesh) return {kNoError, duplicate};
      const RasterConversion done = RasterizeMeshDuplicate(source, duplicate, settings);
      return {done.error, done.replacement};
    }
    case ConversionKind::kGenericRaster: {
      if (type != platform::kArtTypeGeneric) return {kNoError, duplicate};
      const RasterConversion done = RasterizeGenericDuplicate(source, duplicate, settings);
      return {done.error, done.replacement};
    }
  }
  return {kNoError, duplicate};
}

// The object directly above the source, which the conversion left in the duplicate's place;
// none when that is the object that was above the duplicate (the conversion left nothing).
HostError FindReplacement(ArtHandle source, ArtHandle aboveDuplicate, ArtHandle& replacement) {
  ArtHandle above = nullptr;
  HostError error = ArtSuite()->GetArtPriorSibling(source, &above);
  ArtHandle below = nullptr;
  if (error == kNoError && above != nullptr) error = ArtSuite()->GetArtSibling(above, &below);
  if (error == kNoError) {
    replacement = above != nullptr && below == source && above != aboveDuplicate ? above : nullptr;
  }
  return error;
}

// Converts one object on an editable layer (made editable for the moment it takes, and put
// back also after a failure, so that the document ends as it began) and records the pair.
// art is the object converted: member itself, or the compound path that holds it.
HostError ConvertObject(TempArtRecord& record, ArtHandle art, ArtHandle member, platform::LayerHandle artLayer,
                        std::int16_t artType, std::int16_t type, ConversionKind kind,
                        const ExportSettings& settings) {
  // Room for the pair before the object is touched: a record that cannot grow leaves it as
  // it was.
  if (ReserveTempArt(record, 1) != kNoError) return platform::kOutOfMemoryError;
  const platform::ArtSuite* arts = ArtSuite();
  const platform::LayerSuite* layers = LayerSuite();

  const bool locked = IsLocked(art);
  platform::HostBool editable = 1;
  HostError error = layers->GetLayerEditable(artLayer, &editable);
  bool madeEditable = false;
  if (error == kNoError && editable == 0) {
    error = layers->SetLayerEditable(artLayer, 1);
    madeEditable = error == kNoError;
  }
  if (error == kNoError) error = SetSelected(art, false);

  ArtHandle duplicate = nullptr;
  if (error == kNoError) {
    error = arts->DuplicateArt(art, platform::kPlaceAbove, art, &duplicate);
    // Generic art the host cannot copy is left as it is, and the pass goes on.
    if (type == platform::kArtTypeGeneric && error == platform::kBadParameterError) error = kNoError;
  }
  ArtHandle replacement = duplicate;
  // Whatever the conversion leaves between the source and this goes when it is put back.
  TempArtCleanup cleanup{false, nullptr, locked};
  if (error == kNoError && duplicate != nullptr) {
    error = arts->GetArtPriorSibling(duplicate, &cleanup.boundary);
    cleanup.active = error == kNoError;
  }
  if (error == kNoError && duplicate != nullptr) {
    Remember(error, SetVisible(art, false));
    if (error == kNoError) error = SetLocked(duplicate, false);
    if (error == kNoError) error = SetSelected(duplicate, false);
    if (error == kNoError) {
      const Conversion done = ConvertByKind(art, member, duplicate, artType, type, kind, settings);
      error = done.error;
      replacement = done.replacement;
    }
    if (error == kNoError) error = FindReplacement(art, cleanup.boundary, replacement);
  }

  Remember(error, RecordTempArt(record, artLayer, art, replacement, cleanup));
  if (madeEditable) Remember(error, layers->SetLayerEditable(artLayer, 0));
  return error;
}

HostError LayerVisible(platform::LayerHandle layer, bool& visible) {
  platform::HostBool flag = 0;
  const HostError error = LayerSuite()->GetLayerVisible(layer, &flag);
  visible = flag != 0;
  return error;
}

}  // namespace

HostError ConvertComplexObjects(std::int16_t artType, platform::LayerHandle layer, TempArtRecord& record,
                                const ExportSettings& settings, std::int32_t* count, ConversionKind kind,
                                bool processing) {
  const platform::ArtSetSuite* sets = ArtSetSuite();
  const platform::ArtSuite* arts = ArtSuite();
  if (sets == nullptr || arts == nullptr) return kNoError;
  const char* name = ProgressName(artType);

  platform::ArtSetHandle set = nullptr;
  HostError error = sets->NewArtSet(&set);
  if (error != kNoError) set = nullptr;
  const platform::ArtCriterion everyArtOfType{artType, 0, 0};
  if (error == kNoError) error = sets->MatchingArtSet(&everyArtOfType, 1, set);
  if (count != nullptr) *count = 0;
  std::int32_t n = 0;
  if (error == kNoError) error = sets->CountArtSet(set, &n);
  if (error == kNoError && n > 0) ShowComplexText(processing, name, 0, n);

  for (std::int32_t i = 0; i < n && error == kNoError; ++i) {
    ArtHandle art = nullptr;
    std::int16_t type = 0;
    platform::LayerHandle artLayer = nullptr;
    error = sets->IndexArtSet(set, i, &art);
    if (error == kNoError) error = arts->GetArtType(art, &type);
    if (error == kNoError) error = arts->GetLayerOfArt(art, &artLayer);
    if (error != kNoError) break;
    if (!IsVisible(art)) continue;

    if (artLayer != nullptr && artLayer == layer) {
      if (!processing) {
        if (!PassesPathFilter(artType, kind, art)) continue;
        if (count != nullptr) ++*count;
      } else if (IsConvertibleType(type) && LayerSuite() != nullptr) {
        bool layerVisible = false;
        error = LayerVisible(artLayer, layerVisible);
        if (error == kNoError && layerVisible) {
          if (!PassesPathFilter(artType, kind, art)) continue;
          ArtHandle unit = art;
          if (artType == platform::kArtTypePath) error = ConversionUnit(art, unit);
          // A compound path is converted once, for its first member that asks for it, and
          // one the user hid is not exported.
          if (error == kNoError && (unit == art || (!HoldsSource(record, unit) && IsVisible(unit))))
            error = ConvertObject(record, unit, art, artLayer, artType, type, kind, settings);
        }
      }
    }
    ShowComplexStep(processing, name, i, n);
  }

  if (set != nullptr) Remember(error, sets->DisposeArtSet(&set));
  return error;
}

bool ExamineComplexObjects(TempArtRecord& record, platform::LayerHandle layer, const ExportSettings& settings) {
  std::int32_t total = 0;
  for (const ComplexRequest& request : ComplexRequests()) {
    if (!IsRequested(request, settings)) continue;
    std::int32_t found = 0;
    const HostError error =
        ConvertComplexObjects(request.artType, layer, record, settings, &found, request.kind, false);
    total += found;
    if (error != kNoError) break;
  }
  return total > 0;
}

HostError ProcessComplexObjects(TempArtRecord& record, platform::LayerHandle layer, const ExportSettings& settings) {
  const bool found = ExamineComplexObjects(record, layer, settings);
  HostError error = kNoError;
  if (found) {
    for (const ComplexRequest& request : ComplexRequests()) {
      if (!IsRequested(request, settings)) continue;
      error = ConvertComplexObjects(request.artType, layer, record, settings, nullptr, request.kind, true);
      if (error != kNoError) break;
    }
  }
  // Pairs recorded keep the record in use whatever the examination said.
  record.used = found || record.count > 0;
  return error;
}

}  // namespace zelta
