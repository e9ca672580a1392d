/*
 * Stands in front of another MuPDF device, numbers the calls that come through and can cut the run
 * short. NewCountingDevice fills the device's function table with the small functions here; each
 * asks Passes, which counts the call or refuses it, and hands on only a counted one, its arguments
 * unchanged. Tally and limit stay with the caller and are held by pointer, so both must outlive
 * the device's use; the caller reads from them how far the run came.
 */
#include "importer/counted_device.h"

namespace zelta::importer {
namespace {

// super must stay the first member: MuPDF hands back a plain fz_device*, which the casts below
// turn into the whole struct.
struct CountingDevice {
  fz_device super;
  fz_device* target;
  CallTally* tally;
  CallLimit* limit;
};

// Counts the call and answers whether it goes on to the target.
bool Passes(fz_device* device, CallKind kind) {
  auto* own = reinterpret_cast<CountingDevice*>(device);
  // With a limit of 3, calls 0, 1 and 2 go on and the fourth is refused. The count then stays at
  // 3, so later calls are refused too.
  if (own->tally->calls >= own->limit->limit) {
    own->limit->limited = true;
    // The run stops only when it next looks at the cookie, so calls may still arrive after this.
    // Without a cookie it goes on to its end, passing nothing more to the target.
    if (own->limit->cookie != nullptr) own->limit->cookie->abort = 1;
    return false;
  }
  ++own->tally->calls;
  // A refused call does not get here, so after a cut run this is the kind of the last call passed
  // on.
  own->tally->last = kind;
  return true;
}

fz_device* Target(fz_device* device) { return reinterpret_cast<CountingDevice*>(device)->target; }

// Here and below the call is counted before the target runs, so one that throws in the target has
// its number already. Going through the fz_ function, not the target's own table, lets MuPDF skip
// what the target does not implement.
void FillPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kFillPath)) fz_fill_path(c, Target(d), path, evenOdd, ctm, space, color, alpha, params);
}
void StrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kStrokePath)) fz_stroke_path(c, Target(d), path, stroke, ctm, space, color, alpha, params);
}
void ClipPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_rect scissor) {
  if (Passes(d, CallKind::kClipPath)) fz_clip_path(c, Target(d), path, evenOdd, ctm, scissor);
}
void ClipStrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  if (Passes(d, CallKind::kClipStrokePath)) fz_clip_stroke_path(c, Target(d), path, stroke, ctm, scissor);
}
void FillText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kFillText)) fz_fill_text(c, Target(d), text, ctm, space, color, alpha, params);
}
void StrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kStrokeText)) fz_stroke_text(c, Target(d), text, stroke, ctm, space, color, alpha, params);
}
void ClipText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  if (Passes(d, CallKind::kClipText)) fz_clip_text(c, Target(d), text, ctm, scissor);
}
void ClipStrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  if (Passes(d, CallKind::kClipStrokeText)) fz_clip_stroke_text(c, Target(d), text, stroke, ctm, scissor);
}
void IgnoreText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm) {
  if (Passes(d, CallKind::kIgnoreText)) fz_ignore_text(c, Target(d), text, ctm);
}
void FillShade(fz_context* c, fz_device* d, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kFillShade)) fz_fill_shade(c, Target(d), shade, ctm, alpha, params);
}
void FillImage(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kFillImage)) fz_fill_image(c, Target(d), image, ctm, alpha, params);
}
void FillImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_colorspace* space,
                   const float* color, float alpha, fz_color_params params) {
  if (Passes(d, CallKind::kFillImageMask)) fz_fill_image_mask(c, Target(d), image, ctm, space, color, alpha, params);
}
void ClipImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  if (Passes(d, CallKind::kClipImageMask)) fz_clip_image_mask(c, Target(d), image, ctm, scissor);
}
// Refused at the limit like any other call: with a limit of 2, a clip and a fill go through, the
// pop does not, and the clip stays open in the target.
void PopClip(fz_context* c, fz_device* d) {
  if (Passes(d, CallKind::kPopClip)) fz_pop_clip(c, Target(d));
}
void BeginMask(fz_context* c, fz_device* d, fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop,
               fz_color_params params) {
  if (Passes(d, CallKind::kBeginMask)) fz_begin_mask(c, Target(d), area, luminosity, space, backdrop, params);
}
void EndMask(fz_context* c, fz_device* d) {
  if (Passes(d, CallKind::kEndMask)) fz_end_mask(c, Target(d));
}
void BeginGroup(fz_context* c, fz_device* d, fz_rect area, fz_colorspace* space, int isolated, int knockout,
                int blendMode, float alpha) {
  if (Passes(d, CallKind::kBeginGroup)) fz_begin_group(c, Target(d), area, space, isolated, knockout, blendMode, alpha);
}
void EndGroup(fz_context* c, fz_device* d) {
  if (Passes(d, CallKind::kEndGroup)) fz_end_group(c, Target(d));
}
int BeginTile(fz_context* c, fz_device* d, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
              int id) {
  // 0 says the tile is not cached, so its content is run. A nonzero answer from the target makes
  // the run skip the content, whose calls are then not counted: numbers agree between two runs
  // only if their targets answer alike.
  if (!Passes(d, CallKind::kBeginTile)) return 0;
  return fz_begin_tile_id(c, Target(d), area, view, xstep, ystep, ctm, id);
}
void EndTile(fz_context* c, fz_device* d) {
  if (Passes(d, CallKind::kEndTile)) fz_end_tile(c, Target(d));
}
// This call and the colour space and layer calls paint nothing themselves but take numbers too; a
// run that left them out would number the later calls differently.
void RenderFlags(fz_context* c, fz_device* d, int set, int clear) {
  if (Passes(d, CallKind::kRenderFlags)) fz_render_flags(c, Target(d), set, clear);
}
void SetDefaultColorspaces(fz_context* c, fz_device* d, fz_default_colorspaces* spaces) {
  if (Passes(d, CallKind::kSetDefaultColorspaces)) fz_set_default_colorspaces(c, Target(d), spaces);
}
void BeginLayer(fz_context* c, fz_device* d, const char* name) {
  if (Passes(d, CallKind::kBeginLayer)) fz_begin_layer(c, Target(d), name);
}
void EndLayer(fz_context* c, fz_device* d) {
  if (Passes(d, CallKind::kEndLayer)) fz_end_layer(c, Target(d));
}

}  // namespace

// Counting goes on from what the tally holds, so several devices given one tally in turn number
// their calls as one sequence.
fz_device* NewCountingDevice(fz_context* context, fz_device* target, CallTally& tally, CallLimit& limit) {
  auto* device = reinterpret_cast<CountingDevice*>(fz_new_device_of_size(context, sizeof(CountingDevice)));
  device->target = target;
  device->tally = &tally;
  device->limit = &limit;
  fz_device& base = device->super;
  // MuPDF silently skips an operation whose entry is null, neither counted nor passed on. The
  // close and drop entries stay null here, which is why closing or dropping this device leaves the
  // target alone.
  base.fill_path = FillPath;
  base.stroke_path = StrokePath;
  base.clip_path = ClipPath;
  base.clip_stroke_path = ClipStrokePath;
  base.fill_text = FillText;
  base.stroke_text = StrokeText;
  base.clip_text = ClipText;
  base.clip_stroke_text = ClipStrokeText;
  base.ignore_text = IgnoreText;
  base.fill_shade = FillShade;
  base.fill_image = FillImage;
  base.fill_image_mask = FillImageMask;
  base.clip_image_mask = ClipImageMask;
  base.pop_clip = PopClip;
  base.begin_mask = BeginMask;
  base.end_mask = EndMask;
  base.begin_group = BeginGroup;
  base.end_group = EndGroup;
  base.begin_tile = BeginTile;
  base.end_tile = EndTile;
  base.render_flags = RenderFlags;
  base.set_default_colorspaces = SetDefaultColorspaces;
  base.begin_layer = BeginLayer;
  base.end_layer = EndLayer;
  return &device->super;
}

}  // namespace zelta::importer
