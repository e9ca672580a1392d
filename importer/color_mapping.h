#pragma once
// MuPDF colours into host colours of the same kind: DeviceGray grey (the host's grey is ink,
// 1 black, so it runs the other way), DeviceCMYK process, DeviceRGB RGB, a Separation a custom
// colour (named as the separation, defined by its full tint in the alternate space: process
// for a CMYK alternate, RGB otherwise) with the host's tint (0 full, 1 none, again the other
// way), every other space RGB.
#include <mupdf/fitz.h>

#include "host/document/document.h"
#include "host/document/paint.h"
#include "importer/warning_list.h"

namespace zelta::importer {

// Custom colours are added to the document as the colours are met, each name once.
host::Color MapColor(fz_context* context, fz_colorspace* space, const float* values, host::Document& document,
                     WarningList& warnings);

// Converts values between spaces, false when MuPDF cannot (dv then holds zeros).
bool ConvertColor(fz_context* context, fz_colorspace* from, const float* values, fz_colorspace* to, float* out);

}  // namespace zelta::importer
