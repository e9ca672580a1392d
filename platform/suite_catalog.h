/*
 * Gathers the name and version constants of the suite headers into one compile-time table that
 * gives each acquired suite a slot. A slot is nothing but a position, so inserting, removing or
 * swapping a row shifts the meaning of later indexes, and the services table has to change in
 * step. The table holds no suite pointers, only what is needed to ask for them.
 */
#pragma once
// Every suite the plug-in acquires, in acquisition order. The host serves these names and
// versions; the plug-in's services table follows the same order.
#include <array>
#include <cstdint>

#include "platform/suites/adm_suites.h"
#include "platform/suites/ai_art_set_suite.h"
#include "platform/suites/ai_art_suite.h"
#include "platform/suites/ai_color_conversion_suite.h"
#include "platform/suites/ai_custom_color_suite.h"
#include "platform/suites/ai_document_suite.h"
#include "platform/suites/ai_expand_suite.h"
#include "platform/suites/ai_file_format_suite.h"
#include "platform/suites/ai_gradient_suite.h"
#include "platform/suites/ai_group_suite.h"
#include "platform/suites/ai_layer_suite.h"
#include "platform/suites/ai_menu_suite.h"
#include "platform/suites/ai_mesh_suite.h"
#include "platform/suites/ai_path_style_suite.h"
#include "platform/suites/ai_path_suite.h"
#include "platform/suites/ai_preference_suite.h"
#include "platform/suites/ai_raster_suite.h"
#include "platform/suites/ai_rasterize_suite.h"
#include "platform/suites/ai_url_suite.h"
#include "platform/suites/ai_user_suite.h"
#include "platform/suites/sp_basic_suite.h"
#include "platform/suites/sp_blocks_suite.h"
#include "platform/suites/sp_plugins_suite.h"
#include "platform/suites/unused_suites.h"

namespace platform {

// One row of the catalogue. The name is a borrowed C string that the row does not own, and it goes
// together with the version to identify a suite.
struct SuiteName {
  const char* name;
  std::int32_t version;
};

// Has to equal the number of rows below. One row too many fails to compile, but one too few
// compiles and leaves a last element with a null name and version 0.
inline constexpr std::size_t kSuiteCount = 38;

// Positions count from zero: blocks is 0, the two text rows are 9 and 10, plug-ins is 37. A search
// by name stops at the first text row, so the second slot can be told apart only by index. The
// outer braces belong to std::array, the inner ones to the array it wraps.
inline constexpr std::array<SuiteName, kSuiteCount> kSuiteCatalog = {{
    {kBlocksSuiteName, kBlocksSuiteVersion},
    {kMdMemorySuiteName, kMdMemorySuiteVersion},
    {kAccessSuiteName, kAccessSuiteVersion},
    {kFixedMathSuiteName, kFixedMathSuiteVersion},
    {kArtSuiteName, kArtSuiteVersion},
    {kArtSetSuiteName, kArtSetSuiteVersion},
    {kLayerSuiteName, kLayerSuiteVersion},
    {kPathSuiteName, kPathSuiteVersion},
    {kExpandSuiteName, kExpandSuiteVersion},
    {kTextSuiteName, kTextSuiteVersion},
    {kTextSuiteName, kTextSuiteVersion},  // held twice, in two slots
    {kUserSuiteName, kUserSuiteVersion},
    {kUndoSuiteName, kUndoSuiteVersion},
    {kDocumentSuiteName, kDocumentSuiteVersion},
    {kUrlSuiteName, kUrlSuiteVersion},
    {kPathStyleSuiteName, kPathStyleSuiteVersion},
    {kContextSuiteName, kContextSuiteVersion},
    {kColorConversionSuiteName, kColorConversionSuiteVersion},
    {kGradientSuiteName, kGradientSuiteVersion},
    {kGroupSuiteName, kGroupSuiteVersion},
    {kRasterSuiteName, kRasterSuiteVersion},
    {kCustomColorSuiteName, kCustomColorSuiteVersion},
    {kRasterizeSuiteName, kRasterizeSuiteVersion},
    {kMeshSuiteName, kMeshSuiteVersion},
    {kMeshPatchSuiteName, kMeshPatchSuiteVersion},
    {kMeshVertexSuiteName, kMeshVertexSuiteVersion},
    {kPreferenceSuiteName, kPreferenceSuiteVersion},
    {kRuntimeSuiteName, kRuntimeSuiteVersion},
    {kMenuSuiteName, kMenuSuiteVersion},
    {kFileFormatSuiteName, kFileFormatSuiteVersion},
    {kAdmBasicSuiteName, kAdmBasicSuiteVersion},
    {kAdmDialogSuiteName, kAdmDialogSuiteVersion},
    {kAdmItemSuiteName, kAdmItemSuiteVersion},
    {kAdmListSuiteName, kAdmListSuiteVersion},
    {kAdmEntrySuiteName, kAdmEntrySuiteVersion},
    {kAdmNotifierSuiteName, kAdmNotifierSuiteVersion},
    {kIconSuiteName, kIconSuiteVersion},
    {kPluginsSuiteName, kPluginsSuiteVersion},
}};

}  // namespace platform
