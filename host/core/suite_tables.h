#pragma once
// The function tables the host hands out, one source file per suite under host/core/suites/.
#include "platform/suite_catalog.h"

namespace zelta::host {

// Comes with every message rather than being acquired.
const platform::BasicSuite& BasicSuiteTable();

const platform::BlocksSuite& BlocksSuiteTable();
const platform::UserSuite& UserSuiteTable();
const platform::RuntimeSuite& RuntimeSuiteTable();
const platform::MenuSuite& MenuSuiteTable();
const platform::FileFormatSuite& FileFormatSuiteTable();
const platform::PluginsSuite& PluginsSuiteTable();

// Document model and dialogs: every operation answers kCantHappenError until the host
// grows a document and a dialog manager.
const platform::ArtSuite& ArtSuiteTable();
const platform::ArtSetSuite& ArtSetSuiteTable();
const platform::LayerSuite& LayerSuiteTable();
const platform::PathSuite& PathSuiteTable();
const platform::ExpandSuite& ExpandSuiteTable();
const platform::DocumentSuite& DocumentSuiteTable();
const platform::UrlSuite& UrlSuiteTable();
const platform::PathStyleSuite& PathStyleSuiteTable();
const platform::ColorConversionSuite& ColorConversionSuiteTable();
const platform::GradientSuite& GradientSuiteTable();
const platform::GroupSuite& GroupSuiteTable();
const platform::RasterSuite& RasterSuiteTable();
const platform::CustomColorSuite& CustomColorSuiteTable();
const platform::RasterizeSuite& RasterizeSuiteTable();
const platform::MeshSuite& MeshSuiteTable();
const platform::MeshVertexSuite& MeshVertexSuiteTable();
const platform::PreferenceSuite& PreferenceSuiteTable();
const platform::AdmBasicSuite& AdmBasicSuiteTable();
const platform::AdmDialogSuite& AdmDialogSuiteTable();
const platform::AdmItemSuite& AdmItemSuiteTable();
const platform::AdmListSuite& AdmListSuiteTable();
const platform::AdmEntrySuite& AdmEntrySuiteTable();
const platform::AdmNotifierSuite& AdmNotifierSuiteTable();

// Held but never called by the plug-in; each a table of its own carrying its version.
const platform::UncalledSuite& MdMemorySuiteTable();
const platform::UncalledSuite& AccessSuiteTable();
const platform::UncalledSuite& FixedMathSuiteTable();
const platform::UncalledSuite& TextSuiteTable();
const platform::UncalledSuite& UndoSuiteTable();
const platform::UncalledSuite& ContextSuiteTable();
const platform::UncalledSuite& MeshPatchSuiteTable();
const platform::UncalledSuite& IconSuiteTable();

}  // namespace zelta::host
