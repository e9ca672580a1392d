#pragma once
// The options dialog's controls as the command line sets them. A choice left unset keeps
// what the dialog shows when it opens (the stored preferences), like a user who does not
// touch that control.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::cli {

enum class BitmapChoice { kJpeg, kLossless };
enum class MovieSizeChoice { kContent, kArtboard, kBorder };

struct DialogChoices {
  std::optional<BitmapChoice> bitmap;
  std::optional<std::string> quality;  // the compression popup's entry text, e.g. "Medium-High"
  std::optional<std::int32_t> dpi;
  std::optional<std::int32_t> formatVersion;
  std::optional<bool> meshes;
  std::optional<bool> patterns;
  std::optional<bool> text;
  std::optional<bool> charts;
  std::optional<bool> separateLayers;
  std::optional<bool> protect;
  std::optional<MovieSizeChoice> size;
  bool cancel = false;

  // Whether any control is set or Cancel pressed.
  bool Any() const;
};

// Item ids of the options dialog.
inline constexpr std::int32_t kOkItem = 1;
inline constexpr std::int32_t kCancelItem = 2;
inline constexpr std::int32_t kJpegRadioItem = 1001;
inline constexpr std::int32_t kLosslessRadioItem = 1002;
inline constexpr std::int32_t kVersionPopupItem = 1003;
inline constexpr std::int32_t kCompressionPopupItem = 1004;
inline constexpr std::int32_t kMeshesCheckItem = 1006;
inline constexpr std::int32_t kPatternsCheckItem = 1007;
inline constexpr std::int32_t kTextCheckItem = 1008;
inline constexpr std::int32_t kChartsCheckItem = 1009;
inline constexpr std::int32_t kSeparateLayersCheckItem = 1010;
inline constexpr std::int32_t kProtectCheckItem = 1011;
inline constexpr std::int32_t kRasterizePopupItem = 1012;
inline constexpr std::int32_t kMatchContentRadioItem = 1014;
inline constexpr std::int32_t kPreserveArtboardRadioItem = 1015;
inline constexpr std::int32_t kAddBorderRadioItem = 1016;

inline constexpr std::string_view kOptionsDialogName = "Cool Options Dialog for Export";

// The compression popup's entry text for a --quality word ("medium-high" -> "Medium-High");
// none for a word that names no entry.
std::optional<std::string> QualityEntryText(std::string_view word);
// "maximum|high|medium-high|medium|medium-low|low|none"
std::string QualityWords();

}  // namespace zelta::cli
