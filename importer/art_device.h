#pragma once
// The fz_device that hands MuPDF's drawing calls to an ArtBuilder. No C++ exception crosses
// MuPDF's C frames: a failure inside a call is kept by the builder, which then ignores the
// rest, and the cookie asks the interpreter to stop.
#include <mupdf/fitz.h>

#include "importer/art_builder.h"

namespace zelta::importer {

fz_device* NewArtDevice(fz_context* context, ArtBuilder& builder, fz_cookie& cookie);

}  // namespace zelta::importer
