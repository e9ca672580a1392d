#pragma once
// Building the file URLs of the help pages that sit beside the plug-in file.
#include <cstddef>

namespace zelta {

inline constexpr std::size_t kUrlBufferSize = 300;
inline constexpr const char* kLocalUrlPrefix = "file:///";
inline constexpr const char* kPluginFileName = "Zelta Writer";
inline constexpr const char* kTeamPage = "Zelta%20Writer%20Help/AboutTeam.htm";
inline constexpr const char* kContextHelpPage = "Zelta%20Writer%20Help/Contexthelp.htm";

bool IsUrlEscaped(unsigned char character);

// Replaces, in place, every character of the escape table by "%" and two upper-case hex
// digits. Reads at most 1000 characters and writes at most 1020; returns false, leaving the
// text unchanged, when the result would not fit in capacity bytes with its NUL.
bool EscapeUrlText(char* text, std::size_t capacity);

// url = "file:///" + the escaped folder part of path (cut at "Zelta Writer", first ":" as
// "|", first "\" as "/"). path is changed in place. Returns false, with url empty, when
// either is missing or the URL would not fit in kUrlBufferSize bytes.
bool BuildPluginFolderUrl(char* path, char* url);

// Appends page to url; false, leaving url unchanged, when it would not fit.
bool AppendUrlPage(char* url, const char* page);

}  // namespace zelta
