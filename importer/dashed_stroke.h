#pragma once
// A dashed stroke as the host can hold it: the dashes themselves, each an open subpath of the
// stroked path, to be stroked solid. The host keeps no dash arrays, but it strokes open paths.
#include <cstddef>

#include <mupdf/fitz.h>

namespace zelta::importer {

// Whether the stroke's dash pattern cuts anything away: some length, none negative or
// unbounded. Any other pattern strokes solid.
bool HasDashes(const fz_stroke_state& stroke);

// The "on" stretches the dash pattern of a stroke with dashes leaves of the path, in the
// path's own space (where PDF measures dashes), each subpath begun anew at the pattern's
// phase; a closed subpath whose pattern is on where it starts and ends keeps one dash across
// its start, and one that the pattern never leaves stays closed. Null when there would be
// more than maxPieces dashes. Throws MuPDF's exceptions (memory).
fz_path* DashedPath(fz_context* context, const fz_path* path, const fz_stroke_state& stroke, std::size_t maxPieces);

}  // namespace zelta::importer
