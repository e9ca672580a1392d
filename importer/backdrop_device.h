#pragma once
// Draws what lies below a flattened object: the page's display list, run again from its
// first call up to and including the object's last, into MuPDF's draw device. The calls are
// numbered as the art device's run numbered them (counted_device.h), so the run can stop
// right after the object and leave out what the host's document shows hidden.
#include <cstdint>
#include <utility>
#include <vector>

#include <mupdf/fitz.h>

#include "importer/counted_device.h"

namespace zelta::importer {

// From each call on (ascending), the index of the layer its art is on; -1 for none.
using LayerChanges = std::vector<std::pair<std::uint64_t, int>>;

struct NumberedList {
  fz_display_list* list;
  std::uint64_t first;  // the number of its first call
};

// What one backdrop leaves out.
struct BackdropOmissions {
  std::vector<bool> hiddenLayers;  // by layer index
  // Clips (their calls, ascending) whose content is drawn unclipped: the host's clip groups
  // around the flattened art, which clip its pixels once more, and drawn twice an edge of
  // theirs would fade.
  std::vector<std::uint64_t> unclipped;
};

// Runs the lists in order into draw (a draw device at scale pixels a point): each one whole
// but the last, which stops after call `last`. Art on hidden layers, and everything inside a
// group, clip or tile left out so, is not passed on; groups, clips and tiles still open at the
// end of a list are closed. Tiles are drawn uncached, so that their content comes call by call as it came to
// the art device. False when MuPDF failed or call `last` was not of lastKind (the runs did
// not agree).
bool RunBackdrop(fz_context* context, fz_device* draw, float scale, const std::vector<NumberedList>& lists,
                 std::uint64_t last, CallKind lastKind, const LayerChanges& layers,
                 const BackdropOmissions& omissions);

}  // namespace zelta::importer
