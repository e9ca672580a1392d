/*
 * Turns MuPDF device calls into calls on an ArtBuilder, which is reached through fields placed
 * behind the fz_device base. Plain calls go through Forward, which makes a builder failure of a
 * C++ exception and an abort request of any failure. Clips the builder refuses, soft masks and
 * flattened groups go to the recording kept in the device, as long as art is being made. While
 * none is, the builder only hears of them, so that its own stacks stay in step with MuPDF's later
 * pops and ends.
 */
#include "importer/art_device.h"

#include "importer/group_recording.h"

#include <exception>
#include <new>

namespace zelta::importer {
namespace {

// super must stay the first member: MuPDF knows only the fz_device, and the casts back to
// ArtDevice need both at one address. The memory comes zeroed from MuPDF's allocator and no
// constructor runs, so each member has to start out usable as zero bytes.
struct ArtDevice {
  fz_device super;
  // Borrowed, as the cookie is: both must outlive the device.
  ArtBuilder* builder;
  fz_cookie* cookie;
  GroupRecording recording;
};

// Runs call before returning, so the callbacks may capture their arguments by reference. The
// handlers see C++ exceptions only; MuPDF's own errors are long jumps and do not stop here.
template <typename Call>
void Forward(fz_device* device, const Call& call) {
  auto* own = reinterpret_cast<ArtDevice*>(device);
  try {
    call(*own->builder);
  } catch (const std::bad_alloc&) {
    own->builder->Fail("out of memory");
  } catch (const std::exception& error) {
    own->builder->Fail(error.what());
  }
  // Tested after every call and not just after an exception, because the builder can also fail by
  // itself at a limit. MuPDF looks at abort between operations, so a few more calls can still
  // arrive.
  if (own->builder->Failed()) own->cookie->abort = 1;
}

// The colour parameters are dropped: the builder gets the colour space, the components and the
// opacity.
void FillPath(fz_context*, fz_device* device, const fz_path* path, int evenOdd, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.FillPath(path, evenOdd != 0, ctm, space, color, alpha); });
}

void StrokePath(fz_context*, fz_device* device, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.StrokePath(path, *stroke, ctm, space, color, alpha); });
}

// For asking the builder something before a call is routed. Exceptions are not caught on this way,
// so work that may throw belongs in Forward.
ArtBuilder& BuilderOf(fz_device* device) { return *reinterpret_cast<ArtDevice*>(device)->builder; }

// A clip the host cannot hold goes, with what it clips, to MuPDF's drawing (group_recording.h):
// the call is made again through the recording's calls. Where no art is made, it only takes
// its place among the clips.
template <typename Clip>
void RecordClipOr(fz_context* context, fz_device* device, const char* clip, const Clip& again) {
  ArtBuilder& builder = BuilderOf(device);
  // The pop of this clip will come even though no art is made. Without an entry for it, that pop
  // would take an outer clip off the builder's stack.
  if (!builder.Drawing()) {
    Forward(device, [](ArtBuilder& own) { own.IgnoredClip(); });
    return;
  }
  // The recording must be started first. again calls through the device's function pointer, which
  // by then has to lead to the recording; otherwise the same clip would come back to this callback
  // without end.
  RecordClip(context, device, RecordingOf(device), builder, clip);
  again();
}

void ClipPath(fz_context* context, fz_device* device, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_rect scissor) {
  // Stays null when the builder keeps the clip, and also when the call throws before the
  // assignment, so a clip that failed is not recorded.
  const char* refused = nullptr;
  Forward(device, [&](ArtBuilder& builder) { refused = builder.ClipPath(path, evenOdd != 0, ctm); });
  if (refused == nullptr) return;
  RecordClipOr(context, device, refused, [&] { device->clip_path(context, device, path, evenOdd, ctm, scissor); });
}

// The builder's method has no answer, so a clip by a stroke is never handed to the recording from
// here.
void ClipStrokePath(fz_context*, fz_device* device, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect) {
  Forward(device, [&](ArtBuilder& builder) { builder.ClipStrokePath(path, *stroke, ctm); });
}

// Invisible text (render mode 3) comes as ignore_text, which the device leaves unset.
void FillText(fz_context*, fz_device* device, const fz_text* text, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.FillText(text, ctm, space, color, alpha); });
}

void StrokeText(fz_context*, fz_device* device, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.StrokeText(text, *stroke, ctm, space, color, alpha); });
}

void ClipText(fz_context* context, fz_device* device, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  const char* refused = nullptr;
  Forward(device, [&](ArtBuilder& builder) { refused = builder.ClipText(text, ctm); });
  if (refused == nullptr) return;
  RecordClipOr(context, device, refused, [&] { device->clip_text(context, device, text, ctm, scissor); });
}

// The outline of stroked text is not built: MuPDF draws what it clips.
void ClipStrokeText(fz_context* context, fz_device* device, const fz_text* text, const fz_stroke_state* stroke,
                    fz_matrix ctm, fz_rect scissor) {
  // The builder is not asked first: while art is being made, this kind of clip is recorded in
  // every case.
  RecordClipOr(context, device, "the outline of stroked text",
               [&] { device->clip_stroke_text(context, device, text, stroke, ctm, scissor); });
}

void FillShade(fz_context*, fz_device* device, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.FillShade(shade, ctm, alpha); });
}

void FillImage(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.FillImage(image, ctm, alpha); });
}

void FillImageMask(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm, fz_colorspace* space,
                   const float* color, float alpha, fz_color_params) {
  Forward(device, [&](ArtBuilder& builder) { builder.FillImageMask(image, ctm, space, color, alpha); });
}

void ClipImageMask(fz_context* context, fz_device* device, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  RecordClipOr(context, device, "an image mask",
               [&] { device->clip_image_mask(context, device, image, ctm, scissor); });
}

// MuPDF has a single pop for every kind of clip, so the builder must know from its own stack what
// is being closed.
void PopClip(fz_context*, fz_device* device) {
  Forward(device, [](ArtBuilder& builder) { builder.PopClip(); });
}

void BeginMask(fz_context* context, fz_device* device, fz_rect area, int luminosity, fz_colorspace* space,
               const float* backdrop, fz_color_params params) {
  ArtBuilder& builder = BuilderOf(device);
  // RecordMask takes all the arguments itself, so no second call through the device follows,
  // unlike with clips. The builder's BeginMask is thus reached only where no art is made.
  if (builder.Drawing()) {
    RecordMask(context, device, RecordingOf(device), builder, area, luminosity, space, backdrop, params);
    return;
  }
  Forward(device, [](ArtBuilder& own) { own.BeginMask(); });
}

void EndMask(fz_context*, fz_device* device) {
  Forward(device, [](ArtBuilder& builder) { builder.EndMask(); });
}

void BeginGroup(fz_context* context, fz_device* device, fz_rect area, fz_colorspace* space, int isolated,
                int knockout, int blendMode, float alpha) {
  ArtBuilder& builder = BuilderOf(device);
  // Drawing is asked first: inside a mask definition or a tile left out, a group's content makes
  // no art, so there is nothing to flatten.
  if (builder.Drawing() && FlattensGroup(blendMode, alpha)) {
    RecordGroup(context, device, RecordingOf(device), builder, area, space, isolated, knockout, blendMode, alpha);
    return;
  }
  Forward(device, [&](ArtBuilder& own) { own.BeginGroup(blendMode, alpha); });
}

// Does nothing because the builder has no call that ends a group.
void EndGroup(fz_context*, fz_device*) {}

// Answers 0 (not cached), so that MuPDF draws the tile's content every time.
int BeginTile(fz_context*, fz_device* device, fz_rect, fz_rect view, float xstep, float ystep, fz_matrix ctm, int) {
  Forward(device, [&](ArtBuilder& builder) { builder.BeginTile(view, xstep, ystep, ctm); });
  // Any other answer would make MuPDF skip the content, and the builder would see an empty tile.
  return 0;
}

void EndTile(fz_context*, fz_device* device) {
  Forward(device, [](ArtBuilder& builder) { builder.EndTile(); });
}

void BeginLayer(fz_context*, fz_device* device, const char* name) {
  Forward(device, [&](ArtBuilder& builder) { builder.BeginLayer(name); });
}

void EndLayer(fz_context*, fz_device* device) {
  Forward(device, [](ArtBuilder& builder) { builder.EndLayer(); });
}

}  // namespace

// The cast is unchecked: device must come from NewArtDevice.
GroupRecording& RecordingOf(fz_device* device) { return reinterpret_cast<ArtDevice*>(device)->recording; }

// The caller owns the device and drops it with fz_drop_device. If the allocation fails, MuPDF's
// error leaves this function with nothing to free.
fz_device* NewArtDevice(fz_context* context, ArtBuilder& builder, fz_cookie& cookie) {
  auto* device = reinterpret_cast<ArtDevice*>(fz_new_device_of_size(context, sizeof(ArtDevice)));
  device->builder = &builder;
  device->cookie = &cookie;
  fz_device& base = device->super;
  // fz_close_device runs the first of these, the last drop runs the second, so a recording still
  // open is dealt with whether the run ends normally or by an error.
  base.close_device = FinishOpenRecording;
  base.drop_device = DropOpenRecording;
  // MuPDF skips a call whose entry is null, which is why render flags and default colour spaces
  // pass unheard.
  base.fill_path = FillPath;
  base.stroke_path = StrokePath;
  base.clip_path = ClipPath;
  base.clip_stroke_path = ClipStrokePath;
  base.fill_text = FillText;
  base.stroke_text = StrokeText;
  base.clip_text = ClipText;
  base.clip_stroke_text = ClipStrokeText;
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
  base.begin_layer = BeginLayer;
  base.end_layer = EndLayer;
  return &device->super;
}

}  // namespace zelta::importer
