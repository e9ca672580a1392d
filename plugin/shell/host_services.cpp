/*
 * Keeps one untyped pointer per host suite and a count of the acquisitions now nested in one
 * another. A table built from the suite catalogue ties each name and version to the address of its
 * pointer; acquisition and release walk this table and write through those addresses, while the
 * typed accessors read the pointers back through a cast. Nested calls only move the count, so
 * acquire and release must come in pairs.
 */
#include "plugin/shell/host_services.h"

#include <array>
#include <cstddef>

#include "platform/error_codes.h"

namespace zelta {
namespace {

// Slot positions, in the order of platform::kSuiteCatalog.
enum SuiteSlot : std::size_t {
  // Must stay first: Shutdown takes row 0 of the table as the blocks suite.
  kBlocks = 0,
  kMdMemory,
  kAccess,
  kFixedMath,
  kArt,
  kArtSet,
  kLayer,
  kPath,
  kExpand,
  kText,
  kTextSecond,
  kUser,
  kUndo,
  kDocument,
  kUrl,
  kPathStyle,
  kContext,
  kColorConversion,
  kGradient,
  kGroup,
  kRaster,
  kCustomColor,
  kRasterize,
  kMesh,
  kMeshPatch,
  kMeshVertex,
  kPreference,
  kRuntime,
  kMenu,
  kFileFormat,
  kAdmBasic,
  kAdmDialog,
  kAdmItem,
  kAdmList,
  kAdmEntry,
  kAdmNotifier,
  kIcon,
  kPlugins,
  kSlotCount
};
// Catches a suite added on one side only. Two swapped entries would pass, and an accessor would
// then cast the wrong suite's pointer.
static_assert(kSlotCount == platform::kSuiteCount);

std::array<const void*, platform::kSuiteCount> gSlots{};
std::int16_t gSuiteNesting = 0;

constexpr std::array<SuiteTableEntry, platform::kSuiteCount> BuildTable() {
  std::array<SuiteTableEntry, platform::kSuiteCount> table{};
  for (std::size_t i = 0; i < platform::kSuiteCount; ++i) {
    // The row stores the slot's address, not its value, so the table can stay constant while the
    // slots change.
    table[i] = {platform::kSuiteCatalog[i].name, platform::kSuiteCatalog[i].version, &gSlots[i]};
  }
  return table;
}

const std::array<SuiteTableEntry, platform::kSuiteCount> gTable = BuildTable();

template <class Suite>
const Suite* Slot(SuiteSlot slot) {
  // The cast is unchecked: each accessor below must pair its slot with the matching suite type.
  return static_cast<const Suite*>(gSlots[slot]);
}

}  // namespace

std::span<const SuiteTableEntry> HostServicesTable() { return gTable; }

platform::HostError AcquireHostServices(const platform::BasicSuite& basic) {
  platform::HostError result = platform::kNoError;
  // With one nested call, the outer acquire fills the slots and moves the count from 0 to 1, the
  // inner one moves it to 2, the inner release moves it back to 1 without touching the host, and
  // the outer release, finding 1, empties the slots.
  if (gSuiteNesting == 0) {
    for (const SuiteTableEntry& entry : gTable) {
      // A row whose release failed last time is still held: acquiring it again would leave
      // the first acquisition unreleased for good.
      if (*entry.slot != nullptr) continue;
      result = basic.AcquireSuite(entry.name, entry.version, entry.slot);
      if (result != platform::kNoError) {
        *entry.slot = nullptr;  // whatever a failing host left there is no suite
        break;
      }
    }
  }
  // Counted even after a failure, so the caller still owes a ReleaseHostServices, which gives back
  // the rows acquired before the failing one.
  ++gSuiteNesting;
  return result;
}

void ReleaseHostServices(const platform::BasicSuite& basic) {
  if (gSuiteNesting == 1) {
    for (const SuiteTableEntry& entry : gTable) {
      if (*entry.slot == nullptr) continue;
      // Stopping here leaves this row and the held ones after it non-null, and the next outermost
      // acquisition skips them.
      if (basic.ReleaseSuite(entry.name, entry.version) != platform::kNoError) break;
      *entry.slot = nullptr;
    }
  }
  --gSuiteNesting;
}

std::int16_t SuiteNesting() { return gSuiteNesting; }
// Changes only the count; the slots keep what they hold.
void ResetSuiteNesting() { gSuiteNesting = 0; }

// Slots without an accessor are still acquired and released with the rest, since the table covers
// the whole catalogue.
const platform::BlocksSuite* BlocksSuite() { return Slot<platform::BlocksSuite>(kBlocks); }
const platform::ArtSuite* ArtSuite() { return Slot<platform::ArtSuite>(kArt); }
const platform::ArtSetSuite* ArtSetSuite() { return Slot<platform::ArtSetSuite>(kArtSet); }
const platform::LayerSuite* LayerSuite() { return Slot<platform::LayerSuite>(kLayer); }
const platform::PathSuite* PathSuite() { return Slot<platform::PathSuite>(kPath); }
const platform::ExpandSuite* ExpandSuite() { return Slot<platform::ExpandSuite>(kExpand); }
const platform::UserSuite* UserSuite() { return Slot<platform::UserSuite>(kUser); }
const platform::DocumentSuite* DocumentSuite() { return Slot<platform::DocumentSuite>(kDocument); }
const platform::UrlSuite* UrlSuite() { return Slot<platform::UrlSuite>(kUrl); }
const platform::PathStyleSuite* PathStyleSuite() { return Slot<platform::PathStyleSuite>(kPathStyle); }
const platform::ColorConversionSuite* ColorConversionSuite() {
  return Slot<platform::ColorConversionSuite>(kColorConversion);
}
const platform::GradientSuite* GradientSuite() { return Slot<platform::GradientSuite>(kGradient); }
const platform::GroupSuite* GroupSuite() { return Slot<platform::GroupSuite>(kGroup); }
const platform::RasterSuite* RasterSuite() { return Slot<platform::RasterSuite>(kRaster); }
const platform::CustomColorSuite* CustomColorSuite() {
  return Slot<platform::CustomColorSuite>(kCustomColor);
}
const platform::RasterizeSuite* RasterizeSuite() { return Slot<platform::RasterizeSuite>(kRasterize); }
const platform::MeshSuite* MeshSuite() { return Slot<platform::MeshSuite>(kMesh); }
const platform::MeshVertexSuite* MeshVertexSuite() {
  return Slot<platform::MeshVertexSuite>(kMeshVertex);
}
const platform::PreferenceSuite* PreferenceSuite() {
  return Slot<platform::PreferenceSuite>(kPreference);
}
const platform::RuntimeSuite* RuntimeSuite() { return Slot<platform::RuntimeSuite>(kRuntime); }
const platform::MenuSuite* MenuSuite() { return Slot<platform::MenuSuite>(kMenu); }
const platform::FileFormatSuite* FileFormatSuite() {
  return Slot<platform::FileFormatSuite>(kFileFormat);
}
const platform::AdmBasicSuite* AdmBasicSuite() { return Slot<platform::AdmBasicSuite>(kAdmBasic); }
const platform::AdmDialogSuite* AdmDialogSuite() { return Slot<platform::AdmDialogSuite>(kAdmDialog); }
const platform::AdmItemSuite* AdmItemSuite() { return Slot<platform::AdmItemSuite>(kAdmItem); }
const platform::AdmListSuite* AdmListSuite() { return Slot<platform::AdmListSuite>(kAdmList); }
const platform::AdmEntrySuite* AdmEntrySuite() { return Slot<platform::AdmEntrySuite>(kAdmEntry); }
const platform::AdmNotifierSuite* AdmNotifierSuite() {
  return Slot<platform::AdmNotifierSuite>(kAdmNotifier);
}
const platform::PluginsSuite* PluginsSuite() { return Slot<platform::PluginsSuite>(kPlugins); }

}  // namespace zelta
