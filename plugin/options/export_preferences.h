#pragma once
// Where the export options are remembered: one preference section, fourteen keys.
#include <cstdint>

#include "platform/host_types.h"
#include "plugin/options/export_settings.h"

namespace zelta {

inline constexpr const char* kPreferenceSection = "ZeltaWriterPlugin";

inline constexpr const char* kKeyJpeg = "rbJPEG";
inline constexpr const char* kKeyLossless = "rbLZW";
inline constexpr const char* kKeyGradientMeshes = "cbGradientMesh";
inline constexpr const char* kKeyPatterns = "cbPatterns";
inline constexpr const char* kKeyText = "cbTextAsPath";
inline constexpr const char* kKeyChartItems = "cbChartItems";
inline constexpr const char* kKeySeparateFiles = "cbExportSepFiles";
inline constexpr const char* kKeyProtected = "cbExportProtected";
inline constexpr const char* kKeyMatchContent = "rbMatchContent";
inline constexpr const char* kKeyPreserveArtboard = "rbPreserveArtboard";
inline constexpr const char* kKeyAddBorder = "rbAddBorder";
inline constexpr const char* kKeyFileVersion = "puFileVersion";
inline constexpr const char* kKeyJpegQuality = "puJPEGCompression";
inline constexpr const char* kKeyRasterizeDpi = "puRasterizeRez";

inline constexpr std::int32_t kDefaultFileVersion = 3;
inline constexpr std::int32_t kDefaultJpegQuality = 45;
inline constexpr std::int32_t kDefaultRasterizeDpi = 150;

// Writes all fourteen keys from settings; nothing without the preference suite. Returns 0.
platform::HostError SaveExportSettings(const ExportSettings& settings);

// Reads a key into a variable that holds its default; the default stays when the key is
// missing or the suite is absent.
bool ReadBooleanPreference(const char* key, bool defaultValue);
std::int32_t ReadIntegerPreference(const char* key, std::int32_t defaultValue);

}  // namespace zelta
