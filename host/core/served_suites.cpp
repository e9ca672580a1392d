/*
 * Lists the suites the host serves by name, pairing each with its version and function table. The
 * HostSession constructor walks this list once and hands every row to the suite registry, so a new
 * suite needs a row here before plug-ins can acquire it by name. The basic suite has no row,
 * because PluginInstance::Send puts its table straight into each message header.
 */
#include "host/core/served_suites.h"

#include "host/core/suite_tables.h"

namespace zelta::host {

// Builds a new vector on each call, but the tables are not copied: a row holds only the address of
// a table that its function returns by reference. The session needs the vector just for the length
// of its loop.
std::vector<ServedSuite> ServedSuites() {
  using namespace platform;
  // Name, version and table in a row must belong to the same suite. All names fill the same field,
  // so the compiler accepts two swapped ones, and a plug-in would then call through the wrong
  // table.
  return {
      {kBlocksSuiteName, kBlocksSuiteVersion, &BlocksSuiteTable()},
      {kMdMemorySuiteName, kMdMemorySuiteVersion, &MdMemorySuiteTable()},
      {kAccessSuiteName, kAccessSuiteVersion, &AccessSuiteTable()},
      {kFixedMathSuiteName, kFixedMathSuiteVersion, &FixedMathSuiteTable()},
      {kArtSuiteName, kArtSuiteVersion, &ArtSuiteTable()},
      {kArtSetSuiteName, kArtSetSuiteVersion, &ArtSetSuiteTable()},
      {kLayerSuiteName, kLayerSuiteVersion, &LayerSuiteTable()},
      {kPathSuiteName, kPathSuiteVersion, &PathSuiteTable()},
      {kExpandSuiteName, kExpandSuiteVersion, &ExpandSuiteTable()},
      {kTextSuiteName, kTextSuiteVersion, &TextSuiteTable()},
      {kUserSuiteName, kUserSuiteVersion, &UserSuiteTable()},
      {kUndoSuiteName, kUndoSuiteVersion, &UndoSuiteTable()},
      {kDocumentSuiteName, kDocumentSuiteVersion, &DocumentSuiteTable()},
      {kUrlSuiteName, kUrlSuiteVersion, &UrlSuiteTable()},
      {kPathStyleSuiteName, kPathStyleSuiteVersion, &PathStyleSuiteTable()},
      {kContextSuiteName, kContextSuiteVersion, &ContextSuiteTable()},
      {kColorConversionSuiteName, kColorConversionSuiteVersion, &ColorConversionSuiteTable()},
      {kGradientSuiteName, kGradientSuiteVersion, &GradientSuiteTable()},
      {kGroupSuiteName, kGroupSuiteVersion, &GroupSuiteTable()},
      {kRasterSuiteName, kRasterSuiteVersion, &RasterSuiteTable()},
      {kCustomColorSuiteName, kCustomColorSuiteVersion, &CustomColorSuiteTable()},
      {kRasterizeSuiteName, kRasterizeSuiteVersion, &RasterizeSuiteTable()},
      {kMeshSuiteName, kMeshSuiteVersion, &MeshSuiteTable()},
      {kMeshPatchSuiteName, kMeshPatchSuiteVersion, &MeshPatchSuiteTable()},
      {kMeshVertexSuiteName, kMeshVertexSuiteVersion, &MeshVertexSuiteTable()},
      {kPreferenceSuiteName, kPreferenceSuiteVersion, &PreferenceSuiteTable()},
      {kRuntimeSuiteName, kRuntimeSuiteVersion, &RuntimeSuiteTable()},
      {kMenuSuiteName, kMenuSuiteVersion, &MenuSuiteTable()},
      {kFileFormatSuiteName, kFileFormatSuiteVersion, &FileFormatSuiteTable()},
      {kAdmBasicSuiteName, kAdmBasicSuiteVersion, &AdmBasicSuiteTable()},
      {kAdmDialogSuiteName, kAdmDialogSuiteVersion, &AdmDialogSuiteTable()},
      {kAdmItemSuiteName, kAdmItemSuiteVersion, &AdmItemSuiteTable()},
      {kAdmListSuiteName, kAdmListSuiteVersion, &AdmListSuiteTable()},
      {kAdmEntrySuiteName, kAdmEntrySuiteVersion, &AdmEntrySuiteTable()},
      {kAdmNotifierSuiteName, kAdmNotifierSuiteVersion, &AdmNotifierSuiteTable()},
      {kIconSuiteName, kIconSuiteVersion, &IconSuiteTable()},
      {kPluginsSuiteName, kPluginsSuiteVersion, &PluginsSuiteTable()},
  };
}

}  // namespace zelta::host
