#pragma once
// A device that passes every drawing call on to another device and counts them. Two runs of
// one display list give the same calls in the same order, so a call's number names it in
// both: the art device's run (whose flattened art is numbered so) and the runs that draw what
// lies below that art (backdrop_device.h).
#include <cstdint>

#include <mupdf/fitz.h>

namespace zelta::importer {

enum class CallKind : std::uint8_t {
  kNone,
  kFillPath,
  kStrokePath,
  kClipPath,
  kClipStrokePath,
  kFillText,
  kStrokeText,
  kClipText,
  kClipStrokeText,
  kIgnoreText,
  kFillShade,
  kFillImage,
  kFillImageMask,
  kClipImageMask,
  kPopClip,
  kBeginMask,
  kEndMask,
  kBeginGroup,
  kEndGroup,
  kBeginTile,
  kEndTile,
  kRenderFlags,
  kSetDefaultColorspaces,
  kBeginLayer,
  kEndLayer,
};

struct CallTally {
  std::uint64_t calls = 0;  // counted so far: the number the next call gets
  CallKind last = CallKind::kNone;
};

// Passes calls on to target (which the device neither closes nor drops), counting them in
// tally. Once tally.calls reaches limit, it passes no more on and sets the cookie's abort, so
// that the interpreter or list run feeding it stops; limited then says so.
struct CallLimit {
  std::uint64_t limit = UINT64_MAX;
  fz_cookie* cookie = nullptr;
  bool limited = false;
};
fz_device* NewCountingDevice(fz_context* context, fz_device* target, CallTally& tally, CallLimit& limit);

}  // namespace zelta::importer
