#pragma once
// Names of the per-layer movie files.
#include <cstddef>
#include <cstdint>

namespace zelta {

inline constexpr std::size_t kFileNameSize = 300;

// True when text, with its NUL, fits a buffer of kFileNameSize bytes.
bool FitsFileName(const char* text);

// target with "_lyr<number>.zmv" in place of its ".zmv" (or ".ZMV") extension. Only the file
// name part of the path is searched, so a folder called "a.zmv" keeps its name; a name
// without either extension gets the suffix appended. False, with out empty, when the
// result would not fit.
bool LayerFileName(const char* target, std::int32_t number, char* out);

}  // namespace zelta
