/*
 * Converts colours, styles, path segments and gradient stops between the document model and the
 * platform's plain records. Outgoing converters start from a zeroed record, fill in the fields of
 * the kind at hand and pass positions through the document's ToReported. Incoming ones build their
 * result locally and write through the out pointer only on success, so a refusal leaves the
 * caller's value as it was. Styles and stops rely on the colour converters for their paints.
 * Definitions go out as plain pointers and come back through the document's Find calls.
 */
#include "host/document/host_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "host/document/document_limits.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

// The record types are plain C structures with unions; every byte starts out zero.
template <typename Record>
Record ZeroRecord() {
  // Filling an object with memset is defined only for trivially copyable types, so a record that
  // stops being one fails to build here.
  static_assert(std::is_trivially_copyable_v<Record>);
  Record record;
  std::memset(&record, 0, sizeof record);
  return record;
}

// The finite test comes first because clamp would let NaN through and turn an infinity into 0 or
// 1. So 1.3 becomes 1, -0.2 becomes 0, and NaN gives nothing, which callers answer with
// kBadParameterError.
std::optional<float> Unit(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  return std::clamp(value, 0.0f, 1.0f);
}

// The limit itself is allowed, and the comparison runs in double so that the limit is not rounded
// to float. The sign is ignored; a caller that needs a non-negative value tests that itself, as
// the gradient length does.
bool WithinMagnitude(float value, double limit) {
  return std::isfinite(value) && std::fabs(static_cast<double>(value)) <= limit;
}

// A matrix translation is converted like a position. FromHostGradientPaint sends it back through
// ToPage, so the two directions must change together.
platform::HostPoint ReportedOffset(const Document& document, float x, float y) {
  return document.ToReported({x, y});
}

HostError FromHostGradientPaint(const Document& document, const platform::GradientPaint& host,
                                GradientPaint* paint) {
  GradientPaint result;
  // A null handle is accepted and leaves the paint without a gradient from the record; a handle
  // that is given but not found is refused.
  if (host.gradient != nullptr) {
    result.gradient = document.FindGradient(host.gradient);
    if (result.gradient == nullptr) return platform::kBadParameterError;
  }
  const std::optional<platform::HostPoint> origin = document.ToPage(host.origin);
  const std::optional<platform::HostPoint> translation =
      document.ToPage({host.matrix.tx, host.matrix.ty});
  const std::optional<float> highlight = Unit(host.highlightFactor);
  if (!origin || !translation || !highlight) return platform::kBadParameterError;
  if (!WithinMagnitude(host.angle, kMaxGradientAngle)) return platform::kBadParameterError;
  // A length of 0 passes; GradientBands has its own case for it.
  if (!WithinMagnitude(host.length, kMaxGradientLength) || host.length < 0.0f)
    return platform::kBadParameterError;
  // Only the four factors are tested here, since tx and ty have already been through ToPage as a
  // position.
  for (float factor : {host.matrix.a, host.matrix.b, host.matrix.c, host.matrix.d})
    if (!WithinMagnitude(factor, kMaxMatrixFactor)) return platform::kBadParameterError;
  result.origin = *origin;
  result.angle = host.angle;
  result.length = host.length;
  result.matrix = {host.matrix.a, host.matrix.b, host.matrix.c, host.matrix.d, translation->h,
                   translation->v};
  result.highlightFactor = *highlight;
  *paint = result;
  return platform::kNoError;
}

// Patterns are compared by pointer, so the matrix survives only when both paints refer to the very
// same definition. Two paints without a pattern also count as equal. When either colour is of
// another kind, get_if gives null and incoming stays as it is.
void KeepPatternMatrix(const Color& current, Color& incoming) {
  const auto* was = std::get_if<PatternPaint>(&current);
  auto* now = std::get_if<PatternPaint>(&incoming);
  if (was != nullptr && now != nullptr && was->pattern == now->pattern) now->matrix = was->matrix;
}

}  // namespace

platform::PathSegment ToHostSegment(const Document& document, const Segment& segment) {
  auto host = ZeroRecord<platform::PathSegment>();
  host.anchor = document.ToReported(segment.anchor);
  host.in = document.ToReported(segment.in);
  host.out = document.ToReported(segment.out);
  host.corner = segment.corner ? 1 : 0;
  return host;
}

HostError FromHostSegment(const Document& document, const platform::PathSegment& host,
                          Segment* segment) {
  const std::optional<platform::HostPoint> anchor = document.ToPage(host.anchor);
  const std::optional<platform::HostPoint> in = document.ToPage(host.in);
  const std::optional<platform::HostPoint> out = document.ToPage(host.out);
  // One bad point refuses the whole segment, handles included.
  if (!anchor || !in || !out) return platform::kBadParameterError;
  *segment = Segment{*anchor, *in, *out, host.corner != 0};
  return platform::kNoError;
}

// The model refers to its definitions as const; the handles the host hands out are plain
// pointers, through which it never changes them.
platform::HostColor ToHostColor(const Document& document, const Color& color) {
  auto host = ZeroRecord<platform::HostColor>();
  host.kind = KindOf(color);
  // The variant's index is compared with the platform's kind constants, so the order of Color's
  // alternatives must follow those constants; after a reordering std::get would throw
  // std::bad_variant_access. The default case takes the three-colour alternative.
  switch (color.index()) {
    case platform::kColorGrey: host.value.grey = std::get<platform::GreyColor>(color); break;
    case platform::kColorFourColor: host.value.four = std::get<platform::FourColor>(color); break;
    case platform::kColorPattern: {
      const PatternPaint& paint = std::get<PatternPaint>(color);
      // The paint's matrix is left behind here; KeepPatternMatrix restores it when the style comes
      // back with the same pattern.
      host.value.pattern.pattern = const_cast<PatternDefinition*>(paint.pattern);
      break;
    }
    case platform::kColorCustom: {
      const CustomColorPaint& paint = std::get<CustomColorPaint>(color);
      host.value.custom.color = const_cast<CustomColorDefinition*>(paint.color);
      host.value.custom.tint = paint.tint;
      break;
    }
    case platform::kColorGradient: {
      const GradientPaint& paint = std::get<GradientPaint>(color);
      platform::GradientPaint& out = host.value.gradient;
      out.gradient = const_cast<Gradient*>(paint.gradient);
      out.origin = document.ToReported(paint.origin);
      out.angle = paint.angle;
      out.length = paint.length;
      // The translation needs the same conversion as the origin above, while the four factors go
      // out unchanged.
      const platform::HostPoint translation =
          ReportedOffset(document, paint.matrix.tx, paint.matrix.ty);
      out.matrix = {paint.matrix.a, paint.matrix.b, paint.matrix.c, paint.matrix.d,
                    translation.h, translation.v};
      out.highlightFactor = paint.highlightFactor;
      break;
    }
    default: host.value.rgb = std::get<platform::ThreeColor>(color); break;
  }
  return host;
}

HostError FromHostColor(const Document& document, const platform::HostColor& host, Color* color) {
  // The kind decides which member of the union is read, so it has to be tested before any value is
  // touched.
  switch (host.kind) {
    case platform::kColorGrey: {
      const std::optional<float> grey = Unit(host.value.grey.grey);
      if (!grey) return platform::kBadParameterError;
      *color = platform::GreyColor{*grey};
      return platform::kNoError;
    }
    case platform::kColorFourColor: {
      const platform::FourColor& four = host.value.four;
      const auto c = Unit(four.cyan), m = Unit(four.magenta), y = Unit(four.yellow),
                 k = Unit(four.black);
      // A single non-finite channel refuses the colour; finite ones out of range have already been
      // clamped.
      if (!c || !m || !y || !k) return platform::kBadParameterError;
      *color = platform::FourColor{*c, *m, *y, *k};
      return platform::kNoError;
    }
    case platform::kColorPattern: {
      PatternPaint paint;
      if (host.value.pattern.pattern != nullptr) {
        // The incoming pointer is only looked up, and the paint keeps the definition that the
        // document returns. Null skips the lookup and means a paint without a pattern.
        paint.pattern = document.FindPattern(host.value.pattern.pattern);
        if (paint.pattern == nullptr) return platform::kBadParameterError;
      }
      *color = paint;
      return platform::kNoError;
    }
    case platform::kColorCustom: {
      CustomColorPaint paint;
      if (host.value.custom.color != nullptr) {
        paint.color = document.FindCustomColor(host.value.custom.color);
        if (paint.color == nullptr) return platform::kBadParameterError;
      }
      // The tint is checked even when no custom colour is given, so a NaN tint is refused in
      // either case.
      const std::optional<float> tint = Unit(host.value.custom.tint);
      if (!tint) return platform::kBadParameterError;
      paint.tint = *tint;
      *color = paint;
      return platform::kNoError;
    }
    case platform::kColorGradient: {
      GradientPaint paint;
      // The condition holds for any non-zero code, so this form relies on kNoError being 0.
      if (HostError e = FromHostGradientPaint(document, host.value.gradient, &paint)) return e;
      *color = paint;
      return platform::kNoError;
    }
    case platform::kColorThreeColor: {
      const platform::ThreeColor& rgb = host.value.rgb;
      const auto r = Unit(rgb.red), g = Unit(rgb.green), b = Unit(rgb.blue);
      if (!r || !g || !b) return platform::kBadParameterError;
      *color = platform::ThreeColor{*r, *g, *b};
      return platform::kNoError;
    }
    default:
      return platform::kBadParameterError;
  }
}

// Both colours are written even when their paint flag is off, so a caller that reads a style and
// sends it back does not lose the colour of an unpainted fill or stroke.
platform::PathStyle ToHostStyle(const Document& document, const PathStyle& style) {
  auto host = ZeroRecord<platform::PathStyle>();
  host.fillPaint = style.fillPaint ? 1 : 0;
  host.fill.color = ToHostColor(document, style.fill);
  host.strokePaint = style.strokePaint ? 1 : 0;
  host.stroke.color = ToHostColor(document, style.stroke);
  host.stroke.width = style.strokeWidth;
  host.stroke.dashCount = style.dashCount;
  host.clip = style.clip ? 1 : 0;
  return host;
}

HostError FromHostStyle(const Document& document, const platform::PathStyle& host,
                        const PathStyle& current, PathStyle* style) {
  PathStyle result;
  if (HostError e = FromHostColor(document, host.fill.color, &result.fill)) return e;
  if (HostError e = FromHostColor(document, host.stroke.color, &result.stroke)) return e;
  // These calls need both colours converted, as they compare the new patterns with the old ones.
  // They read current while the new style is still local, so style may point to current itself.
  KeepPatternMatrix(current.fill, result.fill);
  KeepPatternMatrix(current.stroke, result.stroke);
  // The clamp below would pass NaN on, so it is refused first. A finite width of -3 becomes 0.
  if (!std::isfinite(host.stroke.width)) return platform::kBadParameterError;
  result.fillPaint = host.fillPaint != 0;
  result.strokePaint = host.strokePaint != 0;
  result.strokeWidth =
      std::clamp(host.stroke.width, 0.0f, static_cast<float>(kMaxStrokeWidth));
  result.dashCount = host.stroke.dashCount;
  result.clip = host.clip != 0;
  *style = result;
  return platform::kNoError;
}

// The two ramp numbers go out as stored; SplitRamp is where positions are clamped for drawing.
platform::GradientStop ToHostStop(const Document& document, const GradientStop& stop) {
  auto host = ZeroRecord<platform::GradientStop>();
  host.midPoint = stop.midPoint;
  host.rampPoint = stop.rampPoint;
  host.color = ToHostColor(document, stop.color);
  return host;
}

platform::CustomColor ToHostCustomColor(const CustomColorDefinition& definition) {
  auto host = ZeroRecord<platform::CustomColor>();
  // The variant's index serves directly as the platform's kind, so the alternatives must stay in
  // the order of the kCustom constants. Whatever is not four-colour is read as three-colour.
  host.kind = static_cast<std::int32_t>(definition.value.index());
  if (definition.value.index() == platform::kCustomFourColor)
    host.value.four = std::get<platform::FourColor>(definition.value);
  else
    host.value.rgb = std::get<platform::ThreeColor>(definition.value);
  return host;
}

}  // namespace zelta::host
