#pragma once
// The records of the suites (platform types, coordinates relative to the ruler origin) made
// from the document model and back. Incoming records are checked: a non-finite number, a
// position outside the page limits, an angle, length or matrix factor out of range, an
// unknown colour kind or a handle the document does not hold is refused with
// kBadParameterError; colour values, tints and highlight factors are clamped to 0..1 and
// stroke widths to 0..kMaxStrokeWidth, as the host keeps them.
#include "host/document/art.h"
#include "host/document/document.h"
#include "host/document/paint.h"
#include "platform/host_types.h"
#include "platform/paint_types.h"
#include "platform/path_types.h"

namespace zelta::host {

platform::PathSegment ToHostSegment(const Document& document, const Segment& segment);
platform::HostError FromHostSegment(const Document& document, const platform::PathSegment& host,
                                    Segment* segment);

platform::HostColor ToHostColor(const Document& document, const Color& color);
platform::HostError FromHostColor(const Document& document, const platform::HostColor& host,
                                  Color* color);

platform::PathStyle ToHostStyle(const Document& document, const PathStyle& style);
// The host's record has no place for a pattern paint's matrix: a fill or stroke that keeps
// current's pattern keeps its matrix, a newly chosen pattern starts untransformed.
platform::HostError FromHostStyle(const Document& document, const platform::PathStyle& host,
                                  const PathStyle& current, PathStyle* style);

platform::GradientStop ToHostStop(const Document& document, const GradientStop& stop);
platform::CustomColor ToHostCustomColor(const CustomColorDefinition& definition);

}  // namespace zelta::host
