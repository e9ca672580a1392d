/*
 * Redirects a MuPDF device's drawing calls into a display list while art to be flattened is open,
 * then hands the list to the ArtBuilder. Starting a recording saves the device's call pointers and
 * puts forwarders to a list device in their place. Forwarders that open a clip, mask, group or
 * tile raise a depth count and those that close one lower it; at zero the saved calls return and
 * the list is passed on. The state lives in the GroupRecording that RecordingOf finds for the
 * device, where a non-null list marks an open recording.
 */
#include "importer/group_recording.h"

#include <cstdio>

#include "importer/art_builder.h"
#include "importer/path_geometry.h"

namespace zelta::importer {
namespace {

fz_device* Recorder(fz_device* device) { return RecordingOf(device).recorder; }

// The calls a recording swaps; closing and dropping stay the art device's own.
void CopyCalls(const fz_device& from, fz_device& to) {
  // These must be the same calls that Start replaces. One missing here would go on forwarding to a
  // recorder that has been dropped.
  to.fill_path = from.fill_path;
  to.stroke_path = from.stroke_path;
  to.clip_path = from.clip_path;
  to.clip_stroke_path = from.clip_stroke_path;
  to.fill_text = from.fill_text;
  to.stroke_text = from.stroke_text;
  to.clip_text = from.clip_text;
  to.clip_stroke_text = from.clip_stroke_text;
  to.ignore_text = from.ignore_text;
  to.fill_shade = from.fill_shade;
  to.fill_image = from.fill_image;
  to.fill_image_mask = from.fill_image_mask;
  to.clip_image_mask = from.clip_image_mask;
  to.pop_clip = from.pop_clip;
  to.begin_mask = from.begin_mask;
  to.end_mask = from.end_mask;
  to.begin_group = from.begin_group;
  to.end_group = from.end_group;
  to.begin_tile = from.begin_tile;
  to.end_tile = from.end_tile;
  to.render_flags = from.render_flags;
  to.set_default_colorspaces = from.set_default_colorspaces;
  to.begin_layer = from.begin_layer;
  to.end_layer = from.end_layer;
}

void Finish(fz_context* context, fz_device* device) {
  GroupRecording& recording = RecordingOf(device);
  // The device gets its own calls back first, so it is whole again even if closing the recorder
  // throws.
  CopyCalls(recording.saved, *device);
  fz_display_list* list = recording.list;
  fz_device* recorder = recording.recorder;
  // Cleared before anything can throw: the locals now own both, and a later DropOpenRecording
  // finds nothing left to drop a second time.
  recording.list = nullptr;
  recording.recorder = nullptr;
  fz_try(context) { fz_close_device(context, recorder); }
  fz_always(context) { fz_drop_device(context, recorder); }
  fz_catch(context) {
    fz_drop_display_list(context, list);
    fz_rethrow(context);
  }
  recording.builder->AddFlattened(list, recording.what);
  fz_drop_display_list(context, list);
}

void Opened(fz_device* device) { ++RecordingOf(device).depth; }

// Runs after the recorder has had the closing call, so that call is in the list, and comes last in
// its callers because Finish drops the recorder. A group holding one clip counts 1, 2, 1, 0 and
// finishes at the group's end.
void Closed(fz_context* context, fz_device* device) {
  if (--RecordingOf(device).depth == 0) Finish(context, device);
}

void FillPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  WithPathCopy(c, path, [&](const fz_path* copy) {
    fz_fill_path(c, Recorder(d), copy, evenOdd, ctm, space, color, alpha, params);
  });
}
void StrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  WithPathCopy(c, path, [&](const fz_path* copy) {
    fz_stroke_path(c, Recorder(d), copy, stroke, ctm, space, color, alpha, params);
  });
}
void ClipPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_rect scissor) {
  WithPathCopy(c, path, [&](const fz_path* copy) { fz_clip_path(c, Recorder(d), copy, evenOdd, ctm, scissor); });
  // Counted only once the recorder has taken the clip; if that call throws, the depth stays as it
  // was. The other opening calls keep this order.
  Opened(d);
}
void ClipStrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  WithPathCopy(c, path, [&](const fz_path* copy) { fz_clip_stroke_path(c, Recorder(d), copy, stroke, ctm, scissor); });
  Opened(d);
}
void FillText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  fz_fill_text(c, Recorder(d), text, ctm, space, color, alpha, params);
}
void StrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  fz_stroke_text(c, Recorder(d), text, stroke, ctm, space, color, alpha, params);
}
void ClipText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  fz_clip_text(c, Recorder(d), text, ctm, scissor);
  Opened(d);
}
void ClipStrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  fz_clip_stroke_text(c, Recorder(d), text, stroke, ctm, scissor);
  Opened(d);
}
void IgnoreText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm) {
  fz_ignore_text(c, Recorder(d), text, ctm);
}
void FillShade(fz_context* c, fz_device* d, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  fz_fill_shade(c, Recorder(d), shade, ctm, alpha, params);
}
void FillImage(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  fz_fill_image(c, Recorder(d), image, ctm, alpha, params);
}
void FillImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_colorspace* space,
                   const float* color, float alpha, fz_color_params params) {
  fz_fill_image_mask(c, Recorder(d), image, ctm, space, color, alpha, params);
}
void ClipImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  fz_clip_image_mask(c, Recorder(d), image, ctm, scissor);
  Opened(d);
}
void PopClip(fz_context* c, fz_device* d) {
  fz_pop_clip(c, Recorder(d));
  Closed(c, d);
}
void BeginMask(fz_context* c, fz_device* d, fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop,
               fz_color_params params) {
  fz_begin_mask(c, Recorder(d), area, luminosity, space, backdrop, params);
  Opened(d);  // a mask is closed by the pop of the clip it becomes
}
// The depth stays put here: begin_mask makes it 1, end_mask leaves it at 1 with the masked art
// still to come, and the clip's pop makes it 0.
void EndMask(fz_context* c, fz_device* d) { fz_end_mask(c, Recorder(d)); }
void BeginGroup(fz_context* c, fz_device* d, fz_rect area, fz_colorspace* space, int isolated, int knockout,
                int blendMode, float alpha) {
  fz_begin_group(c, Recorder(d), area, space, isolated, knockout, blendMode, alpha);
  Opened(d);
}
void EndGroup(fz_context* c, fz_device* d) {
  fz_end_group(c, Recorder(d));
  Closed(c, d);
}
int BeginTile(fz_context* c, fz_device* d, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
              int id) {
  // The answer goes back to the caller unchanged. A non-zero one tells it the tile is cached and
  // its content can be skipped, but end_tile still follows, so the tile counts either way.
  const int cached = fz_begin_tile_id(c, Recorder(d), area, view, xstep, ystep, ctm, id);
  Opened(d);
  return cached;
}
void EndTile(fz_context* c, fz_device* d) {
  fz_end_tile(c, Recorder(d));
  Closed(c, d);
}
void RenderFlags(fz_context* c, fz_device* d, int set, int clear) { fz_render_flags(c, Recorder(d), set, clear); }
void SetDefaultColorspaces(fz_context* c, fz_device* d, fz_default_colorspaces* spaces) {
  fz_set_default_colorspaces(c, Recorder(d), spaces);
}
void BeginLayer(fz_context* c, fz_device* d, const char* name) { fz_begin_layer(c, Recorder(d), name); }
void EndLayer(fz_context* c, fz_device* d) { fz_end_layer(c, Recorder(d)); }

// Must not run while a recording is open: saved would then hold the forwarders, and the device's
// own calls would be lost.
void Start(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder) {
  recording.builder = &builder;
  recording.depth = 0;
  recording.list = fz_new_display_list(context, fz_infinite_rect);
  // The list and recorder are made before the device is touched, so a failure leaves its calls as
  // they were; the null list then says that nothing is open.
  fz_try(context) { recording.recorder = fz_new_list_device(context, recording.list); }
  fz_catch(context) {
    fz_drop_display_list(context, recording.list);
    recording.list = nullptr;
    fz_rethrow(context);
  }
  // The whole struct is copied, but CopyCalls puts back only the call pointers, since other
  // fields, such as MuPDF's reference count, may change during the recording.
  recording.saved = *device;
  fz_device& calls = *device;
  // Set even where the art device has no call of its own: MuPDF skips null calls, and the list
  // would miss that art.
  calls.fill_path = FillPath;
  calls.stroke_path = StrokePath;
  calls.clip_path = ClipPath;
  calls.clip_stroke_path = ClipStrokePath;
  calls.fill_text = FillText;
  calls.stroke_text = StrokeText;
  calls.clip_text = ClipText;
  calls.clip_stroke_text = ClipStrokeText;
  calls.ignore_text = IgnoreText;
  calls.fill_shade = FillShade;
  calls.fill_image = FillImage;
  calls.fill_image_mask = FillImageMask;
  calls.clip_image_mask = ClipImageMask;
  calls.pop_clip = PopClip;
  calls.begin_mask = BeginMask;
  calls.end_mask = EndMask;
  calls.begin_group = BeginGroup;
  calls.end_group = EndGroup;
  calls.begin_tile = BeginTile;
  calls.end_tile = EndTile;
  calls.render_flags = RenderFlags;
  calls.set_default_colorspaces = SetDefaultColorspaces;
  calls.begin_layer = BeginLayer;
  calls.end_layer = EndLayer;
}

}  // namespace

// Only a normal blend at full opacity escapes; whether the group is isolated or knockout plays no
// part.
bool FlattensGroup(int blendMode, float alpha) { return blendMode != FZ_BLEND_NORMAL || alpha < 1.0f; }

// The recording passed in must be the one RecordingOf gives for the device, because the forwarders
// look it up there.
void RecordGroup(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                 fz_rect area, fz_colorspace* space, int isolated, int knockout, int blendMode, float alpha) {
  Start(context, device, recording, builder);
  if (blendMode != FZ_BLEND_NORMAL) {
    std::snprintf(recording.what, sizeof recording.what, "art with the blend mode %s", fz_blendmode_name(blendMode));
  } else {
    std::snprintf(recording.what, sizeof recording.what, "a transparency group of opacity %.0f %%",
                  static_cast<double>(alpha) * 100.0);
  }
  // Recording the opening itself brings the depth to 1, so the matching end_group finishes the
  // recording.
  BeginGroup(context, device, area, space, isolated, knockout, blendMode, alpha);
}

void RecordMask(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop, fz_color_params params) {
  Start(context, device, recording, builder);
  std::snprintf(recording.what, sizeof recording.what, "art under a soft mask");
  BeginMask(context, device, area, luminosity, space, backdrop, params);
}

void RecordClip(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                const char* clip) {
  // Unlike the other two, this records no opening and leaves the depth at 0. The caller must then
  // open the clip through the device's replaced calls, and its pop ends the recording.
  Start(context, device, recording, builder);
  std::snprintf(recording.what, sizeof recording.what, "art clipped by %s", clip);
}

void FinishOpenRecording(fz_context* context, fz_device* device) {
  // Finishes at whatever depth has been reached, so the list may hold clips or groups without
  // their closing calls.
  if (RecordingOf(device).list != nullptr) Finish(context, device);
}

void DropOpenRecording(fz_context* context, fz_device* device) {
  GroupRecording& recording = RecordingOf(device);
  if (recording.list == nullptr) return;
  CopyCalls(recording.saved, *device);
  // The recorder goes without being closed and the list goes unused. MuPDF's drop calls do not
  // throw, so this can run while an error is being handled.
  fz_drop_device(context, recording.recorder);
  fz_drop_display_list(context, recording.list);
  recording.recorder = nullptr;
  recording.list = nullptr;
}

}  // namespace zelta::importer
