/*
 * Moves export options between ExportSettings and the host's preference store. Saving turns an
 * enum choice into one boolean per radio button, while the read functions fetch single keys and
 * leave rebuilding the enums to their caller. A missing suite is not treated as an error.
 */
#include "plugin/options/export_preferences.h"

#include "plugin/shell/host_services.h"

namespace zelta {

platform::HostError SaveExportSettings(const ExportSettings& settings) {
  const platform::PreferenceSuite* preferences = PreferenceSuite();
  if (preferences == nullptr) return platform::kNoError;
  // The rows of a radio group are computed from one field, so at most one of its keys is true:
  // movieSize 2 (AddBorder) writes 0, 0 and 1 to the three size keys.
  const struct {
    const char* key;
    bool value;
  } booleans[] = {
      {kKeyJpeg, settings.bitmapCompression == Jpeg},
      {kKeyLossless, settings.bitmapCompression == Lossless},
      {kKeyGradientMeshes, settings.exportGradientMeshes != 0},
      {kKeyPatterns, settings.exportPatterns != 0},
      {kKeyText, settings.exportText != 0},
      {kKeyChartItems, settings.exportChartItems != 0},
      {kKeySeparateFiles, settings.separateLayerFiles != 0},
      {kKeyProtected, settings.protectFile != 0},
      {kKeyMatchContent, settings.movieSize == MatchContent},
      {kKeyPreserveArtboard, settings.movieSize == PreserveArtboard},
      {kKeyAddBorder, settings.movieSize == AddBorder},
  };
  for (const auto& row : booleans) {
    preferences->PutBooleanPreference(kPreferenceSection, row.key, row.value ? 1 : 0);
  }
  preferences->PutIntegerPreference(kPreferenceSection, kKeyFileVersion, settings.fileVersion);
  preferences->PutIntegerPreference(kPreferenceSection, kKeyJpegQuality, settings.jpegQuality);
  preferences->PutIntegerPreference(kPreferenceSection, kKeyRasterizeDpi, settings.rasterizeDpi);
  return platform::kNoError;
}

// The bool travels as a HostBool of 1 or 0, and any nonzero answer reads as true.
bool ReadBooleanPreference(const char* key, bool defaultValue) {
  platform::HostBool value = defaultValue ? 1 : 0;
  if (const platform::PreferenceSuite* preferences = PreferenceSuite()) {
    preferences->GetBooleanPreference(kPreferenceSection, key, &value);
  }
  return value != 0;
}

std::int32_t ReadIntegerPreference(const char* key, std::int32_t defaultValue) {
  std::int32_t value = defaultValue;
  if (const platform::PreferenceSuite* preferences = PreferenceSuite()) {
    preferences->GetIntegerPreference(kPreferenceSection, key, &value);
  }
  return value;
}

}  // namespace zelta
