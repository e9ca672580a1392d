/*
 * Holds on to each page's display list with the count of calls made before it, and replays the
 * lists into a white pixmap on request. The shared tally gives every position its number, so a
 * page has to be added before its own calls are counted. Draw charges the budget first, then hands
 * lists, layer changes and omissions to RunBackdrop.
 */
#include "importer/page_backdrop.h"

#include <string>

namespace zelta::importer {

PageBackdrop::~PageBackdrop() {
  for (const NumberedList& page : pages_) fz_drop_display_list(context_, page.list);
}

void PageBackdrop::AddPage(fz_display_list* list) {
  // Makes room first: if this throws, no reference to the list has been taken yet that would then
  // leak.
  pages_.reserve(pages_.size() + 1);
  pages_.push_back(NumberedList{fz_keep_display_list(context_, list), tally_.calls});
}

std::uint64_t PageBackdrop::CurrentCall() const {
  const std::uint64_t first = pages_.empty() ? 0 : pages_.back().first;
  // With 40 calls counted before the page, its first call (tally 41) is number 40, and so is the
  // moment before it (tally 40).
  return tally_.calls > first ? tally_.calls - 1 : first;
}

void PageBackdrop::LayerFrom(int layer) {
  const std::uint64_t call = CurrentCall();
  // Only the last change within one call counts.
  if (!layers_.empty() && layers_.back().first == call) {
    layers_.back().second = layer;
  } else {
    layers_.emplace_back(call, layer);
  }
}

fz_pixmap* PageBackdrop::Draw(fz_irect box, float scale, const BackdropOmissions& omissions,
                              WarningList& warnings) {
  if (pages_.empty()) return nullptr;
  const std::uint64_t last = CurrentCall();
  const std::uint64_t cost = last + 1;
  // spent_ stays at or below budget_, so this subtraction cannot wrap, as spent_ + cost could.
  if (cost > budget_ - spent_) {
    warnings.Add("flattened art holds only its own pixels, with alpha, without what lies below it: drawing that "
                 "too would take more than the " + std::to_string(budget_) +
                 " drawing calls an import may spend on it");
    return nullptr;
  }
  spent_ += cost;
  // fz_try leaves by longjmp: without volatile, values set inside it could be lost by the time
  // they are dropped below.
  fz_pixmap* volatile pixmap = nullptr;
  fz_device* volatile draw = nullptr;
  volatile bool drawn = false;
  fz_var(pixmap);
  fz_var(draw);
  fz_var(drawn);
  fz_try(context_) {
    pixmap = fz_new_pixmap_with_bbox(context_, fz_device_rgb(context_), box, nullptr, 0);
    fz_clear_pixmap_with_value(context_, pixmap, 255);
    draw = fz_new_draw_device(context_, fz_scale(scale, scale), pixmap);
    drawn = RunBackdrop(context_, draw, scale, pages_, last, tally_.last, layers_, omissions);
    if (drawn) fz_close_device(context_, draw);
  }
  fz_always(context_) { fz_drop_device(context_, draw); }
  fz_catch(context_) { drawn = false; }
  if (!drawn) {
    fz_drop_pixmap(context_, pixmap);
    warnings.Add("flattened art holds only its own pixels, with alpha: MuPDF could not draw what lies below it");
    return nullptr;
  }
  return pixmap;
}

}  // namespace zelta::importer
