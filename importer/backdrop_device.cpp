/*
 * Replays numbered display lists into a draw device up to and including one given call. Each
 * callback takes the next number, decides from the current layer, the omissions and the open
 * containers whether the draw device gets the call, and finishes with Called, which ends the run
 * at the last number. Openings push a Container that their closings look up, so the draw device
 * sees balanced pairs even where some are left out. RunBackdrop sets up this state, plays the
 * lists in order and answers whether the replay ended where it was expected to.
 */
#include "importer/backdrop_device.h"

#include <cmath>
#include <new>

#include "importer/path_geometry.h"

namespace zelta::importer {
namespace {

// One entry for each opening call, kept even if the draw device did not get it, so that the
// closing call finds its partner. passed and unclipped are never both true; both false means that
// the content is held back as well.
struct Container {
  CallKind opened;
  bool passed;     // whether the draw device got the opening call
  bool maskEnded;  // a soft mask whose definition is over: it clips until its pop
  bool unclipped;  // a clip left out with its content drawn
};

// super must stay first for the cast in Own. The memory starts zeroed, so the counters, cursors
// and flags that RunBackdrop does not set begin at 0 or false. The containers are held by pointer
// because MuPDF would not run a vector's constructor or destructor.
struct BackdropDevice {
  fz_device super;
  fz_device* draw;
  fz_cookie* cookie;
  const LayerChanges* layers;
  const BackdropOmissions* omissions;
  std::vector<Container>* open;
  float scale;  // device pixels a point
  std::uint64_t next;  // the number of the next call
  // The call being handled, kept for Called, since next has already moved on by then.
  std::uint64_t current;
  std::uint64_t last;
  CallKind lastKind;
  // Both cursors only move forward, so the layer changes, the unclipped numbers and the calls over
  // all lists must come in ascending order.
  std::size_t layerCursor;
  std::size_t unclippedCursor;
  // Negative until the first layer change, and a negative layer is never hidden.
  int layer;
  // A clip left out with its content drawn is not counted, as the count holds back everything
  // inside.
  int unpassed;  // open containers the draw device did not get
  bool done;
  bool reached;  // call `last` came, of lastKind
  bool failed;
};

BackdropDevice& Own(fz_device* device) { return *reinterpret_cast<BackdropDevice*>(device); }
fz_device* Draw(fz_device* device) { return Own(device).draw; }

// The abort stops the list player between commands; done covers the calls that still come before
// it does.
void Stop(BackdropDevice& own) {
  own.done = true;
  own.cookie->abort = 1;
}

// An index past the end of hiddenLayers counts as shown: with {false, true}, layer 1 is hidden and
// layer 2 is not.
bool OnHiddenLayer(const BackdropDevice& own) {
  const std::vector<bool>& hidden = own.omissions->hiddenLayers;
  return own.layer >= 0 && static_cast<std::size_t>(own.layer) < hidden.size() &&
         hidden[static_cast<std::size_t>(own.layer)];
}

bool Unclipped(BackdropDevice& own, std::uint64_t index) {
  // With {4, 9} and index 6 the cursor passes 4, waits at 9 and the answer is no; index 9 then
  // matches. Numbers are asked for only some calls, so entries may be passed over.
  const std::vector<std::uint64_t>& unclipped = own.omissions->unclipped;
  while (own.unclippedCursor < unclipped.size() && unclipped[own.unclippedCursor] < index) ++own.unclippedCursor;
  return own.unclippedCursor < unclipped.size() && unclipped[own.unclippedCursor] == index;
}

// Numbers the call; whether art it paints goes to the draw device (false once the run is done).
bool Numbered(BackdropDevice& own, CallKind kind) {
  // No number is used up after the end, so current keeps the last one.
  if (own.done) return false;
  const std::uint64_t index = own.next++;
  own.current = index;
  const LayerChanges& layers = *own.layers;
  // A change numbered 5 already holds for call 5 itself. If several are due at once, the latest
  // wins.
  while (own.layerCursor < layers.size() && layers[own.layerCursor].first <= index) {
    own.layer = layers[own.layerCursor++].second;
  }
  // The kind is compared too, because a count that had drifted would still arrive at this number,
  // but probably on another kind of call.
  if (index == own.last) own.reached = kind == own.lastKind;
  return own.unpassed == 0 && !OnHiddenLayer(own);
}

// After each call: the run ends with call `last`.
void Called(fz_device* device) {
  // Comes after the call has been passed on, so the last call itself still reaches the draw
  // device.
  BackdropDevice& own = Own(device);
  if (!own.done && own.current == own.last) Stop(own);
}

bool Paints(fz_device* device, CallKind kind) { return Numbered(Own(device), kind); }

// A clip, mask, group or tile opening: whether the draw device gets it.
bool Opens(fz_device* device, CallKind kind) {
  BackdropDevice& own = Own(device);
  // Needed although Numbered tests it too: its false would be taken for hidden content here and
  // push a container.
  if (own.done) return false;
  const bool passes = Numbered(own, kind);
  // Asked only for content that is shown. A clip inside hidden content must count as held back,
  // even if it is listed as unclipped.
  const bool unclipped = passes && Unclipped(own, own.current);
  // The entry is stored before the draw device gets the opening, so if memory runs out no closing
  // is owed. The exception must not pass through MuPDF's C frames, and failed makes RunBackdrop
  // answer false.
  try {
    own.open->push_back(Container{kind, passes && !unclipped, false, unclipped});
  } catch (const std::bad_alloc&) {
    own.failed = true;
    Stop(own);
    return false;
  }
  // A shown clip leaves the count alone, and so does one left out with its content drawn. A hidden
  // container adds 1, which holds back everything nested in it until its closing, even if the
  // layer changes to a shown one in between.
  if (!passes) ++own.unpassed;
  return passes && !unclipped;
}

// Tells what a pop may close. A soft mask is no clip while it is being defined, so a pop arriving
// then is not matched and the mask stays open.
bool IsClip(const Container& container) {
  switch (container.opened) {
    case CallKind::kClipPath:
    case CallKind::kClipStrokePath:
    case CallKind::kClipText:
    case CallKind::kClipStrokeText:
    case CallKind::kClipImageMask: return true;
    case CallKind::kBeginMask: return container.maskEnded;
    default: return false;
  }
}

// A closing call takes the innermost container if it matches (an unmatched one is not passed
// on); the draw device gets it when it got the opening, whatever layer the closing is on.
template <typename Matches>
bool Closes(fz_device* device, CallKind kind, const Matches& matches) {
  BackdropDevice& own = Own(device);
  if (own.done) return false;
  // The number is used up even when nothing matches, to keep the count in step. The answer is
  // ignored because the opening has already decided.
  Numbered(own, kind);
  if (own.open->empty() || !matches(own.open->back())) return false;
  // A copy, since pop_back destroys the element.
  const Container closed = own.open->back();
  own.open->pop_back();
  // Undoes exactly what Opens added: both flags are false only when the opening was held back.
  if (!closed.passed && !closed.unclipped) --own.unpassed;
  return closed.passed;
}

// Only marks the mask, since MuPDF's order is begin mask, end mask, clipped content, pop. The
// container and its share in unpassed therefore last until the pop.
bool EndsMask(fz_device* device) {
  BackdropDevice& own = Own(device);
  if (own.done) return false;
  Numbered(own, CallKind::kEndMask);
  if (own.open->empty()) return false;
  Container& mask = own.open->back();
  if (mask.opened != CallKind::kBeginMask || mask.maskEnded) return false;
  mask.maskEnded = true;
  return mask.passed;
}

// Closes what is still open, innermost first.
void CloseOpen(fz_context* context, BackdropDevice& own) {
  // The draw device can keep a group, tile or clip in pixels of its own until it ends, so one left
  // open might not show in the result and would also enclose the next list.
  while (!own.open->empty()) {
    const Container container = own.open->back();
    own.open->pop_back();
    if (!container.passed) continue;
    switch (container.opened) {
      case CallKind::kBeginGroup: fz_end_group(context, own.draw); break;
      case CallKind::kBeginTile: fz_end_tile(context, own.draw); break;
      case CallKind::kBeginMask:
        // A mask still being defined owes two calls: the end turns it into a clip and the pop
        // takes that clip off. One already ended owes just the pop.
        if (!container.maskEnded) fz_end_mask(context, own.draw);
        fz_pop_clip(context, own.draw);
        break;
      default: fz_pop_clip(context, own.draw); break;
    }
  }
  // No container is left, so the next list starts with nothing held back.
  own.unpassed = 0;
}

// The tolerance of 1/256, about 0.0039, absorbs float rounding: 10.002 counts as on a pixel edge,
// 10.25 does not.
bool OffPixel(float value) { return std::fabs(value - std::round(value)) > 1.0f / 256.0f; }

// MuPDF clips by an upright rectangle along whole pixels, widened out to them, where the host
// clips exactly: an edge inside a pixel would let a row of pixels too many of what it clips
// into the backdrop. A subpath of no area along one of its sides makes it an ordinary clip,
// which MuPDF draws exactly. The path to clip by: path itself, or that copy (to be dropped).
fz_path* ExactClipPath(fz_context* context, const fz_path* path, fz_matrix ctm, float scale) {
  // Null tells the caller to clip by path itself, here because it gave no four corners.
  const std::optional<QuadrilateralCorners> corners = QuadrilateralCornersOf(context, path);
  if (!corners) return nullptr;
  // The matrix applies first, then the scale. At scale 2 an edge at 10.25 points lies at 20.5
  // pixels, inside a pixel, while one at 10.5 lies at 21, on an edge.
  const fz_matrix toPixels = fz_concat(ctm, fz_scale(scale, scale));
  fz_point pixel[4];
  for (int index = 0; index < 4; ++index) pixel[index] = fz_transform_point((*corners)[index], toPixels);
  bool upright = true;
  bool inside = false;
  // Goes round the four sides, the modulo joining the last corner to the first. Every side must be
  // exactly horizontal or vertical, but one coordinate off the pixel edges is enough to need the
  // copy.
  for (int index = 0; index < 4; ++index) {
    const fz_point a = pixel[index], b = pixel[(index + 1) % 4];
    upright = upright && (a.x == b.x || a.y == b.y);
    inside = inside || OffPixel(a.x) || OffPixel(a.y);
  }
  if (!upright || !inside) return nullptr;
  // Along an upright side: MuPDF drops horizontal edges.
  const int side = pixel[0].x == pixel[1].x ? 0 : 1;
  // Taken from the untransformed corners, because the clip call applies ctm to the copy as well.
  // side is 0 or 1, so side + 1 stays within the four.
  const fz_point from = (*corners)[side], to = (*corners)[side + 1];
  fz_path* copy = CopiedPath(context, path);
  // The added subpath runs along the side and straight back, so it encloses nothing under either
  // fill rule.
  fz_try(context) {
    fz_moveto(context, copy, from.x, from.y);
    fz_lineto(context, copy, to.x, to.y);
    fz_closepath(context, copy);
  }
  // The caller has not received the copy yet, so it must be dropped here before the error goes on.
  fz_catch(context) {
    fz_drop_path(context, copy);
    fz_rethrow(context);
  }
  return copy;
}

// The painting callbacks share this pattern: take a number, pass the arguments on unchanged if the
// call is shown, then let Called check for the end. A call that is held back still counts.
void FillPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kFillPath)) fz_fill_path(c, Draw(d), path, evenOdd, ctm, space, color, alpha, params);
  Called(d);
}
void StrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kStrokePath)) fz_stroke_path(c, Draw(d), path, stroke, ctm, space, color, alpha, params);
  Called(d);
}
void ClipPath(fz_context* c, fz_device* d, const fz_path* path, int evenOdd, fz_matrix ctm, fz_rect scissor) {
  if (Opens(d, CallKind::kClipPath)) {
    // Set before fz_try and not changed inside it, so the value is still good after a long jump.
    fz_path* exact = ExactClipPath(c, path, ctm, Own(d).scale);
    fz_try(c) { fz_clip_path(c, Draw(d), exact != nullptr ? exact : path, evenOdd, ctm, scissor); }
    // Dropping null does nothing, which covers the case without a copy.
    fz_always(c) { fz_drop_path(c, exact); }
    fz_catch(c) { fz_rethrow(c); }
  }
  Called(d);
}
void ClipStrokePath(fz_context* c, fz_device* d, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  if (Opens(d, CallKind::kClipStrokePath)) fz_clip_stroke_path(c, Draw(d), path, stroke, ctm, scissor);
  Called(d);
}
void FillText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_colorspace* space,
              const float* color, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kFillText)) fz_fill_text(c, Draw(d), text, ctm, space, color, alpha, params);
  Called(d);
}
void StrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kStrokeText)) fz_stroke_text(c, Draw(d), text, stroke, ctm, space, color, alpha, params);
  Called(d);
}
void ClipText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  if (Opens(d, CallKind::kClipText)) fz_clip_text(c, Draw(d), text, ctm, scissor);
  Called(d);
}
void ClipStrokeText(fz_context* c, fz_device* d, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_rect scissor) {
  if (Opens(d, CallKind::kClipStrokeText)) fz_clip_stroke_text(c, Draw(d), text, stroke, ctm, scissor);
  Called(d);
}
// Invisible text paints nothing but has its own kind in the numbering; without this callback MuPDF
// would skip it and the later numbers would shift.
void IgnoreText(fz_context* c, fz_device* d, const fz_text* text, fz_matrix ctm) {
  if (Paints(d, CallKind::kIgnoreText)) fz_ignore_text(c, Draw(d), text, ctm);
  Called(d);
}
void FillShade(fz_context* c, fz_device* d, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kFillShade)) fz_fill_shade(c, Draw(d), shade, ctm, alpha, params);
  Called(d);
}
void FillImage(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kFillImage)) fz_fill_image(c, Draw(d), image, ctm, alpha, params);
  Called(d);
}
void FillImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_colorspace* space,
                   const float* color, float alpha, fz_color_params params) {
  if (Paints(d, CallKind::kFillImageMask)) fz_fill_image_mask(c, Draw(d), image, ctm, space, color, alpha, params);
  Called(d);
}
void ClipImageMask(fz_context* c, fz_device* d, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  if (Opens(d, CallKind::kClipImageMask)) fz_clip_image_mask(c, Draw(d), image, ctm, scissor);
  Called(d);
}
void PopClip(fz_context* c, fz_device* d) {
  if (Closes(d, CallKind::kPopClip, IsClip)) fz_pop_clip(c, Draw(d));
  Called(d);
}
void BeginMask(fz_context* c, fz_device* d, fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop,
               fz_color_params params) {
  if (Opens(d, CallKind::kBeginMask)) fz_begin_mask(c, Draw(d), area, luminosity, space, backdrop, params);
  Called(d);
}
void EndMask(fz_context* c, fz_device* d) {
  if (EndsMask(d)) fz_end_mask(c, Draw(d));
  Called(d);
}
void BeginGroup(fz_context* c, fz_device* d, fz_rect area, fz_colorspace* space, int isolated, int knockout,
                int blendMode, float alpha) {
  if (Opens(d, CallKind::kBeginGroup)) fz_begin_group(c, Draw(d), area, space, isolated, knockout, blendMode, alpha);
  Called(d);
}
void EndGroup(fz_context* c, fz_device* d) {
  if (Closes(d, CallKind::kEndGroup, [](const Container& open) { return open.opened == CallKind::kBeginGroup; })) {
    fz_end_group(c, Draw(d));
  }
  Called(d);
}
// Id 0: never cached, so the draw device always takes the tile's content, as the art device
// does.
int BeginTile(fz_context* c, fz_device* d, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm, int) {
  if (Opens(d, CallKind::kBeginTile)) fz_begin_tile_id(c, Draw(d), area, view, xstep, ystep, ctm, 0);
  Called(d);
  // Answering 0 makes the list player go through the content, so the calls inside use up their
  // numbers.
  return 0;
}
void EndTile(fz_context* c, fz_device* d) {
  if (Closes(d, CallKind::kEndTile, [](const Container& open) { return open.opened == CallKind::kBeginTile; })) {
    fz_end_tile(c, Draw(d));
  }
  Called(d);
}
void RenderFlags(fz_context* c, fz_device* d, int set, int clear) {
  if (Paints(d, CallKind::kRenderFlags)) fz_render_flags(c, Draw(d), set, clear);
  Called(d);
}
void SetDefaultColorspaces(fz_context* c, fz_device* d, fz_default_colorspaces* spaces) {
  if (Paints(d, CallKind::kSetDefaultColorspaces)) fz_set_default_colorspaces(c, Draw(d), spaces);
  Called(d);
}
// The name has no part in choosing the layer; that comes from the numbered layer changes alone.
void BeginLayer(fz_context* c, fz_device* d, const char* name) {
  if (Paints(d, CallKind::kBeginLayer)) fz_begin_layer(c, Draw(d), name);
  Called(d);
}
void EndLayer(fz_context* c, fz_device* d) {
  if (Paints(d, CallKind::kEndLayer)) fz_end_layer(c, Draw(d));
  Called(d);
}

// Sets just the callbacks: RunBackdrop must fill in the pointers before the first call. There is
// no close or drop callback, as the draw device belongs to the caller.
BackdropDevice* NewBackdropDevice(fz_context* context) {
  auto* device = reinterpret_cast<BackdropDevice*>(fz_new_device_of_size(context, sizeof(BackdropDevice)));
  fz_device& base = device->super;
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
  return device;
}

}  // namespace

// draw is borrowed and is neither closed nor dropped here. The answer is false after a MuPDF
// error, when memory ran out, or when call last was not reached with lastKind; the draw device may
// then hold part of the drawing.
bool RunBackdrop(fz_context* context, fz_device* draw, float scale, const std::vector<NumberedList>& lists,
                 std::uint64_t last, CallKind lastKind, const LayerChanges& layers,
                 const BackdropOmissions& omissions) {
  // Declared outside fz_try, because a long jump out of that block would skip its destructor.
  std::vector<Container> open;
  fz_cookie cookie{};
  BackdropDevice* volatile device = nullptr;
  volatile bool agreed = false;
  // Together with volatile, keeps values assigned inside fz_try readable after a long jump.
  fz_var(device);
  fz_var(agreed);
  fz_try(context) {
    device = NewBackdropDevice(context);
    BackdropDevice& own = *device;
    own.draw = draw;
    own.scale = scale;
    own.cookie = &cookie;
    own.layers = &layers;
    own.omissions = &omissions;
    own.open = &open;
    own.last = last;
    own.lastKind = lastKind;
    own.layer = -1;
    for (const NumberedList& numbered : lists) {
      // Counting restarts at each list's own first number: a list starting at 120 counts 120, 121
      // and so on, even if the one before stopped at 117. The layer and the cursors carry over.
      own.next = numbered.first;
      // With an infinite area the player leaves out no command for lying outside it, which would
      // shift the numbers.
      fz_run_display_list(context, numbered.list, &own.super, fz_identity, fz_infinite_rect, &cookie);
      // Comes before the test of done, because the last call can lie inside containers that are
      // still open.
      CloseOpen(context, own);
      if (own.done) break;
    }
    agreed = own.reached && !own.failed;
  }
  fz_always(context) {
    if (device != nullptr) fz_drop_device(context, &device->super);
  }
  // Returning is allowed in fz_catch, unlike in fz_try, where it would leave MuPDF's error stack
  // unbalanced.
  fz_catch(context) { return false; }
  // The list player can swallow an error and just count it in the cookie, so a run without a throw
  // is not proof enough.
  return agreed && cookie.errors == 0;
}

}  // namespace zelta::importer
