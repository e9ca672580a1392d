#pragma once
// While the art device meets a group the host cannot hold (a blend mode, a soft mask, a
// transparency group of opacity below 100 %) or a clip it cannot hold (by an image mask, by
// stroked text), its drawing calls go into a display list instead of the art builder, up to
// the call that closes the group or pops the clip; the list then becomes flattened art
// (flattened_art.h). The device's calls are swapped for recording ones in the meantime,
// so the art device itself needs no knowledge of it.
#include <mupdf/fitz.h>

namespace zelta::importer {

class ArtBuilder;

// Lives zeroed inside the art device (MuPDF allocates devices with calloc): idle when list is null.
struct GroupRecording {
  fz_display_list* list;
  fz_device* recorder;
  int depth;  // groups, masks, clips and tiles open since the recording began
  fz_device saved;  // the art device's own calls while they are swapped out
  ArtBuilder* builder;
  char what[96];  // what is flattened, for the warning
};

// Whether a group is recorded rather than built as art.
bool FlattensGroup(int blendMode, float alpha);

// Begins recording with the group's opening call, already made on device: a group
// (begin_group's arguments) or, when isMask, a soft mask (begin_mask's).
void RecordGroup(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                 fz_rect area, fz_colorspace* space, int isolated, int knockout, int blendMode, float alpha);
void RecordMask(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop, fz_color_params params);

// Begins recording before a clip the host cannot hold, named by clip ("an image mask"; the
// warning says "art clipped by an image mask"): the clip's own call, made next through the
// device's (now swapped) calls, opens the recording, and its pop closes it.
void RecordClip(fz_context* context, fz_device* device, GroupRecording& recording, ArtBuilder& builder,
                const char* clip);

// A recording still open when the device closes is flattened as far as it went; one still
// open when it is dropped (a failed run) is thrown away.
void FinishOpenRecording(fz_context* context, fz_device* device);
void DropOpenRecording(fz_context* context, fz_device* device);

// The recording of a device made by NewArtDevice.
GroupRecording& RecordingOf(fz_device* device);

}  // namespace zelta::importer
