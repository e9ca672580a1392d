#pragma once
// What the importer reads at most. A document beyond these is refused with a message (or, for
// one image, the image is left out with a warning), before memory is taken for it.
#include <cstddef>
#include <cstdint>

namespace zelta::importer {

// Bytes of an input file (PDF, .ai or SVG).
inline constexpr std::uintmax_t kMaxInputBytes = 256u * 1024u * 1024u;
// Pages of a PDF: more are refused before any page is read.
inline constexpr int kMaxPages = 100000;
// Pixels of one image, as the host holds them (host/images/image_limits.h).
inline constexpr std::uint64_t kMaxImagePixels = 1u << 25;
// Nesting of clips on a page, so that the art stays within the host's 64 levels (a layer's
// object is level 1, a path inside a compound path one more).
inline constexpr int kMaxClipNesting = 60;
// Dashes of one dashed stroke; a stroke of more is drawn solid (with a warning).
inline constexpr std::size_t kMaxDashes = 10000;
// Drawing calls of one page's contents (what the interpreter hands on: fills, strokes, clips,
// text, images, groups, ...), all of which are kept while the page is read; a page of more is
// refused. Twenty calls for each of the host's 100000 objects.
inline constexpr std::uint64_t kMaxPageCalls = 2000000;
// Drawing calls an import spends on redrawing the page below flattened art (page_backdrop.h);
// flattened art beyond that holds only its own pixels.
inline constexpr std::uint64_t kMaxBackdropCalls = 4000000;
// An SVG's size in pixels at 96 dpi (the host's artboard holds 800000 points).
inline constexpr double kMaxSvgPixels = 1000000.0;

}  // namespace zelta::importer
