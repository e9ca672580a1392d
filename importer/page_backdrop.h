#pragma once
// What lies below flattened art, for its raster to hold: the pages' display lists, numbered
// call by call as the art device runs over them, redrawn up to and including the flattened
// object's last call, over white (backdrop_device.h). An SVG's earlier pages are its lower
// layers, drawn whole first. Art on hidden layers is left out, but for the flattened art's own
// layer. Redrawing the page so far for every flattened object costs time in the square of
// their number; an import spends at most a budget of drawing calls on it, beyond which
// flattened art holds only its own pixels (with alpha) again.
#include <cstdint>
#include <vector>

#include <mupdf/fitz.h>

#include "importer/backdrop_device.h"
#include "importer/counted_device.h"
#include "importer/warning_list.h"

namespace zelta::importer {

class PageBackdrop {
 public:
  PageBackdrop(fz_context* context, std::uint64_t budget) : context_(context), budget_(budget) {}
  ~PageBackdrop();
  PageBackdrop(const PageBackdrop&) = delete;
  PageBackdrop& operator=(const PageBackdrop&) = delete;

  // The art device's run counts its calls here (counted_device.h).
  CallTally& Tally() { return tally_; }
  // A page's list, before the art device runs over it: its calls are numbered on from the
  // calls counted so far. The backdrop keeps it.
  void AddPage(fz_display_list* list);
  // From the call being made on (or, before the page's first, from that one), art is on
  // layer (an index the builder gives; -1 for none).
  void LayerFrom(int layer);
  // The pages so far, up to and including the call being made, over white, into RGB pixels
  // (no alpha) of box at scale pixels a point, with the omissions. Null, with a warning, when
  // the budget is spent or MuPDF cannot draw it.
  fz_pixmap* Draw(fz_irect box, float scale, const BackdropOmissions& omissions, WarningList& warnings);
  // The number of the call being made (before a page's first call, that one's).
  std::uint64_t CurrentCall() const;

 private:
  fz_context* context_;
  std::uint64_t budget_;
  std::uint64_t spent_ = 0;
  CallTally tally_;
  std::vector<NumberedList> pages_;
  LayerChanges layers_;
};

}  // namespace zelta::importer
