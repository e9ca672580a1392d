#pragma once
// Tiling patterns in the host's terms: the cell of a PDF pattern (its step, placed at its
// bounding box's lower-left corner), the matrices between device space, the cell's own
// space (points, y up, the cell's lower-left corner at the origin) and the page, and the
// comparison that lets identical tiles share one pattern definition.
#include <optional>

#include <mupdf/fitz.h>

#include "importer/page_art.h"
#include "importer/page_space.h"

namespace zelta::importer {

struct PatternCell {
  float width = 0.0f;   // |XStep|
  float height = 0.0f;  // |YStep|
  // The part of the cell that the pattern's BBox lets through, in cell space; the whole
  // cell when the BBox covers it.
  float visibleWidth = 0.0f;
  float visibleHeight = 0.0f;
  bool overlaps = false;  // the BBox reaches beyond the step into the neighbouring cells
  fz_matrix deviceToCell;       // device space into cell space
  platform::HostMatrix paint{};  // cell space onto the page (the pattern paint's matrix)
};

// None when the step is not a positive finite size within the host's coordinates, or the
// pattern matrix squeezes the plane or carries the cell beyond the host's limits.
// patternToDevice is the matrix MuPDF draws the tile with; bbox is in pattern space.
std::optional<PatternCell> CellOf(fz_rect bbox, float xstep, float ystep, fz_matrix patternToDevice,
                                  const PageSpace& space);

// MuPDF may clip a tile's content at its BBox: a clip around all the tile art that lets the
// whole cell through changes nothing, as the host cuts tile art at the cell, and goes; so
// does a clip around a single fill of its own outline (MuPDF draws a pattern's fills so
// within a pattern stroke).
void DropCellClips(std::vector<std::unique_ptr<ArtNode>>& art, const PatternCell& cell);

// Two tiles' art is the same when it has the same structure, paint and pixels, and its
// coordinates differ by less than a thousandth of a point (the rounding of the matrices
// one tile is drawn with at different places).
bool SameTileArt(const std::vector<std::unique_ptr<ArtNode>>& a, const std::vector<std::unique_ptr<ArtNode>>& b);

}  // namespace zelta::importer
