#pragma once
// MuPDF text into host text art that carries its glyph outlines: one text object per span
// (a run of glyphs in one font and matrix), its characters from the span's Unicode values,
// its font's name and size, and each glyph's outline as MuPDF draws it, so that the host
// draws and expands the text exactly so without the font. Text space is the page's, moved
// to the span's first glyph origin (the text's position).
#include <optional>
#include <string>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "host/document/text_content.h"
#include "importer/page_space.h"
#include "importer/warning_list.h"

namespace zelta::importer {

// Each text comes with one run, in the default paint. Spans without a drawable glyph are left
// out, as are spans and glyphs beyond the host's limits (with a warning).
std::vector<host::TextContent> ImportText(fz_context* context, const fz_text* text, fz_matrix ctm,
                                          const PageSpace& space, WarningList& warnings);

// The outlines of all the text's glyphs on the page (closed contours, every transform
// applied), for a clip by the text: each glyph's contours turned counterclockwise as a whole,
// so that filled non-zero together they cover the union of the glyphs. None, with why, when a
// glyph has no outline to give (Type 3 fonts draw theirs) or lands beyond the host's limits.
std::optional<std::vector<host::PathGeometry>> TextOutlines(fz_context* context, const fz_text* text, fz_matrix ctm,
                                                            const PageSpace& space, const char** why);

}  // namespace zelta::importer
