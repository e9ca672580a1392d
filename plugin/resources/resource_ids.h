// Identifiers of the plug-in's resources, dialog items and strings, as the dialog and string
// calls of the plug-in use them. They name what plugin/resources/zelta_writer.rc defines.
#pragma once

#include <cstdint>

namespace zelta {

// Every resource of the plug-in is English (United States).
inline constexpr std::uint16_t kResourceLanguage = 1033;

inline constexpr std::int32_t kPiplResourceId = 16000;

// Dialog templates.
inline constexpr std::int32_t kOptionsDialogId = 16200;
inline constexpr std::int32_t kAboutDialogId = 16050;
inline constexpr std::int32_t kErrorDialogId = 16051;

// Items without an id of their own (labels, group boxes, fixed texts).
inline constexpr std::int32_t kUnnamedItemId = -1;

// Options dialog items.
inline constexpr std::int32_t kOptionsOkItem = 1;
inline constexpr std::int32_t kOptionsCancelItem = 2;
inline constexpr std::int32_t kOptionsHelpItem = 3;
inline constexpr std::int32_t kJpegRadioItem = 1001;
inline constexpr std::int32_t kLosslessRadioItem = 1002;
inline constexpr std::int32_t kVersionPopupItem = 1003;
inline constexpr std::int32_t kCompressionPopupItem = 1004;
inline constexpr std::int32_t kGradientMeshesCheckItem = 1006;
inline constexpr std::int32_t kPatternsCheckItem = 1007;
inline constexpr std::int32_t kTextCheckItem = 1008;
inline constexpr std::int32_t kChartItemsCheckItem = 1009;
inline constexpr std::int32_t kSeparateLayersCheckItem = 1010;
inline constexpr std::int32_t kProtectFileCheckItem = 1011;
inline constexpr std::int32_t kRasterizePopupItem = 1012;
inline constexpr std::int32_t kMatchContentRadioItem = 1014;
inline constexpr std::int32_t kPreserveArtboardRadioItem = 1015;
inline constexpr std::int32_t kAddBorderRadioItem = 1016;

// About box items.
inline constexpr std::int32_t kAboutOkItem = 1;
inline constexpr std::int32_t kAboutHelpItem = 1025;
inline constexpr std::int32_t kAboutWebItem = 1026;
inline constexpr std::int32_t kAboutTeamItem = 1027;

// Error dialog items.
inline constexpr std::int32_t kErrorOkItem = 1;
inline constexpr std::int32_t kErrorMessageItem = 2;

// String lists: list id plus index gives the string id.
// Error list: index 2k - 1 is the code text of pair k, index 2k its message; an empty code
// text ends the list.
inline constexpr std::int32_t kErrorStringList = 16050;
// Popup entries, in insertion order.
inline constexpr std::int32_t kCompressionStringsFirst = 16064;  // 7 entries, "Maximum" .. "None"
inline constexpr std::int32_t kCompressionStringCount = 7;
inline constexpr std::int32_t kRasterizeStringsFirst = 16071;  // 4 entries, "300" .. "36"
inline constexpr std::int32_t kRasterizeStringCount = 4;
inline constexpr std::int32_t kVersionStringsFirst = 16075;  // 3 entries, "Zelta 2" .. "Zelta 4"
inline constexpr std::int32_t kVersionStringCount = 3;

}  // namespace zelta
