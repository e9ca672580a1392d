#pragma once
// The host's suites as the plug-in holds them: one plug-in-wide slot per suite, valid only
// inside the outermost entry call that acquired them.
#include <cstdint>
#include <span>

#include "platform/error_codes.h"
#include "platform/suite_catalog.h"

namespace zelta {

struct SuiteTableEntry {
  const char* name;
  std::int32_t version;
  const void** slot;
};

// The 38 rows in acquisition order.
std::span<const SuiteTableEntry> HostServicesTable();

// Acquires every suite when no call is already inside acquisition; counts the nesting in
// every case. Returns the first failing acquisition's code, or 0.
platform::HostError AcquireHostServices(const platform::BasicSuite& basic);
// Releases what the outermost call holds; decrements the nesting in every case.
void ReleaseHostServices(const platform::BasicSuite& basic);

std::int16_t SuiteNesting();
void ResetSuiteNesting();

// Typed access to the slots; nullptr when the suite is not held.
const platform::BlocksSuite* BlocksSuite();
const platform::ArtSuite* ArtSuite();
const platform::ArtSetSuite* ArtSetSuite();
const platform::LayerSuite* LayerSuite();
const platform::PathSuite* PathSuite();
const platform::ExpandSuite* ExpandSuite();
const platform::UserSuite* UserSuite();
const platform::DocumentSuite* DocumentSuite();
const platform::UrlSuite* UrlSuite();
const platform::PathStyleSuite* PathStyleSuite();
const platform::ColorConversionSuite* ColorConversionSuite();
const platform::GradientSuite* GradientSuite();
const platform::GroupSuite* GroupSuite();
const platform::RasterSuite* RasterSuite();
const platform::CustomColorSuite* CustomColorSuite();
const platform::RasterizeSuite* RasterizeSuite();
const platform::MeshSuite* MeshSuite();
const platform::MeshVertexSuite* MeshVertexSuite();
const platform::PreferenceSuite* PreferenceSuite();
const platform::RuntimeSuite* RuntimeSuite();
const platform::MenuSuite* MenuSuite();
const platform::FileFormatSuite* FileFormatSuite();
const platform::AdmBasicSuite* AdmBasicSuite();
const platform::AdmDialogSuite* AdmDialogSuite();
const platform::AdmItemSuite* AdmItemSuite();
const platform::AdmListSuite* AdmListSuite();
const platform::AdmEntrySuite* AdmEntrySuite();
const platform::AdmNotifierSuite* AdmNotifierSuite();
const platform::PluginsSuite* PluginsSuite();

}  // namespace zelta
