/*
 * Replays a display list into a device that draws nothing and only checks the sequence of calls.
 * Three handlers count the calls and keep their arguments, each expecting its own position; the
 * remaining handlers just raise a flag. MaskedImageIn then compares what was kept and gives the
 * image only when everything fits. A MuPDF error counts as no match and is not passed on to the
 * caller.
 */
#include "importer/masked_image.h"

namespace zelta::importer {
namespace {

// super must stay first, since MuPDF hands back a pointer to it that Of casts to the whole struct.
// The device is allocated zeroed, so calls starts at 0, other at false and the pointers at null.
struct MatchingDevice {
  fz_device super;
  int calls;
  bool other;  // a call that is none of the three
  fz_image* mask;
  fz_matrix maskCtm;
  fz_image* image;
  fz_matrix imageCtm;
  float alpha;
};

MatchingDevice& Of(fz_device* device) { return *reinterpret_cast<MatchingDevice*>(device); }

void ClipImageMask(fz_context*, fz_device* device, fz_image* mask, fz_matrix ctm, fz_rect) {
  MatchingDevice& own = Of(device);
  // The clip must be the very first call (count 0), the image the second and the pop the third. In
  // clip, image, image, pop the second image arrives at count 2, not 1, and sets other.
  if (own.calls++ != 0) own.other = true;
  own.mask = mask;
  own.maskCtm = ctm;
}

void FillImage(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm, float alpha, fz_color_params) {
  MatchingDevice& own = Of(device);
  if (own.calls++ != 1) own.other = true;
  own.image = image;
  own.imageCtm = ctm;
  own.alpha = alpha;
}

void PopClip(fz_context*, fz_device* device) {
  MatchingDevice& own = Of(device);
  if (own.calls++ != 2) own.other = true;
}

void Other(fz_device* device) { Of(device).other = true; }

bool SameMatrix(fz_matrix a, fz_matrix b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

}  // namespace

std::optional<MaskedImage> MaskedImageIn(fz_context* context, fz_display_list* list) {
  MatchingDevice* volatile device = nullptr;
  std::optional<MaskedImage> found;
  fz_var(device);
  fz_try(context) {
    device = reinterpret_cast<MatchingDevice*>(fz_new_device_of_size(context, sizeof(MatchingDevice)));
    fz_device& calls = device->super;
    // MuPDF skips a call whose pointer is null, so a kind of drawing without a handler would pass
    // unnoticed.
    calls.clip_image_mask = ClipImageMask;
    calls.fill_image = FillImage;
    calls.pop_clip = PopClip;
    // Every other call spoils the match.
    calls.fill_path = [](fz_context*, fz_device* d, const fz_path*, int, fz_matrix, fz_colorspace*, const float*, float,
                         fz_color_params) { Other(d); };
    calls.stroke_path = [](fz_context*, fz_device* d, const fz_path*, const fz_stroke_state*, fz_matrix,
                           fz_colorspace*, const float*, float, fz_color_params) { Other(d); };
    calls.clip_path = [](fz_context*, fz_device* d, const fz_path*, int, fz_matrix, fz_rect) { Other(d); };
    calls.clip_stroke_path = [](fz_context*, fz_device* d, const fz_path*, const fz_stroke_state*, fz_matrix,
                                fz_rect) { Other(d); };
    calls.fill_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix, fz_colorspace*, const float*, float,
                         fz_color_params) { Other(d); };
    calls.stroke_text = [](fz_context*, fz_device* d, const fz_text*, const fz_stroke_state*, fz_matrix,
                           fz_colorspace*, const float*, float, fz_color_params) { Other(d); };
    calls.clip_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix, fz_rect) { Other(d); };
    calls.clip_stroke_text = [](fz_context*, fz_device* d, const fz_text*, const fz_stroke_state*, fz_matrix,
                                fz_rect) { Other(d); };
    calls.ignore_text = [](fz_context*, fz_device* d, const fz_text*, fz_matrix) { Other(d); };
    calls.fill_shade = [](fz_context*, fz_device* d, fz_shade*, fz_matrix, float, fz_color_params) { Other(d); };
    calls.fill_image_mask = [](fz_context*, fz_device* d, fz_image*, fz_matrix, fz_colorspace*, const float*, float,
                               fz_color_params) { Other(d); };
    calls.begin_mask = [](fz_context*, fz_device* d, fz_rect, int, fz_colorspace*, const float*, fz_color_params) {
      Other(d);
    };
    calls.end_mask = [](fz_context*, fz_device* d) { Other(d); };
    calls.begin_group = [](fz_context*, fz_device* d, fz_rect, fz_colorspace*, int, int, int, float) { Other(d); };
    calls.end_group = [](fz_context*, fz_device* d) { Other(d); };
    calls.begin_tile = [](fz_context*, fz_device* d, fz_rect, fz_rect, float, float, fz_matrix, int) {
      Other(d);
      // Zero says the tile is not cached, so MuPDF goes on to run its contents.
      return 0;
    };
    calls.end_tile = [](fz_context*, fz_device* d) { Other(d); };
    // The infinite area keeps MuPDF from culling calls, and the identity leaves the matrices as
    // recorded.
    fz_run_display_list(context, list, &device->super, fz_identity, fz_infinite_rect, nullptr);
    fz_close_device(context, &device->super);
    const MatchingDevice& own = *device;
    // The mask is compared by pointer, as a different one would clip the image further than its
    // own does. Opacity must be full because MaskedImage has no place for it.
    if (!own.other && own.calls == 3 && own.mask != nullptr && own.image != nullptr && own.image->mask == own.mask &&
        SameMatrix(own.maskCtm, own.imageCtm) && own.alpha >= 1.0f) {
      found = MaskedImage{own.image, own.imageCtm};
    }
  }
  fz_always(context) { fz_drop_device(context, reinterpret_cast<fz_device*>(device)); }
  fz_catch(context) { return std::nullopt; }
  return found;
}

}  // namespace zelta::importer
