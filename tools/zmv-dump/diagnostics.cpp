/*
 * Classifies, names and formats the problems found in a movie, and collects them in a list.
 * Decoders either add a Diagnostic and go on, or throw a FormatError that carries the same kind,
 * offset and message. Severity is not stored but derived from the kind, so the order of the
 * DiagnosticKind enumerators decides what counts as an error.
 */
#include "tools/zmv-dump/diagnostics.h"

#include <cstdio>

namespace zelta::zmv {

// Compares positions in the enum: UnusualVersion is the first warning, so JpegDecodeFailed just
// before it is an error and everything from it on is a warning. A new error kind must be inserted
// before UnusualVersion.
Severity SeverityOf(DiagnosticKind kind) {
  return kind >= DiagnosticKind::UnusualVersion ? Severity::Warning : Severity::Error;
}

// The switch has no default, which lets compilers warn when a new kind lacks a name; the return
// after it covers values outside the enum.
const char* DiagnosticKindName(DiagnosticKind kind) {
  switch (kind) {
    case DiagnosticKind::TruncatedHeader: return "truncated-header";
    case DiagnosticKind::BadSignature: return "bad-signature";
    case DiagnosticKind::FileLengthMismatch: return "file-length-mismatch";
    case DiagnosticKind::TruncatedTagHeader: return "truncated-tag-header";
    case DiagnosticKind::TagOverrunsFile: return "tag-overruns-file";
    case DiagnosticKind::MissingEndTag: return "missing-end-tag";
    case DiagnosticKind::BytesAfterEndTag: return "bytes-after-end-tag";
    case DiagnosticKind::TagLengthMismatch: return "tag-length-mismatch";
    case DiagnosticKind::RecordOverrunsTag: return "record-overruns-tag";
    case DiagnosticKind::NonZeroPadding: return "non-zero-padding";
    case DiagnosticKind::ReservedBitsSet: return "reserved-bits-set";
    case DiagnosticKind::UnknownFillStyle: return "unknown-fill-style";
    case DiagnosticKind::StyleIndexOutOfRange: return "style-index-out-of-range";
    case DiagnosticKind::UndefinedCharacter: return "undefined-character";
    case DiagnosticKind::WrongCharacterKind: return "wrong-character-kind";
    case DiagnosticKind::DuplicateCharacterId: return "duplicate-character-id";
    case DiagnosticKind::DuplicateDepth: return "duplicate-depth";
    case DiagnosticKind::FrameCountMismatch: return "frame-count-mismatch";
    case DiagnosticKind::UnknownPixelFormat: return "unknown-pixel-format";
    case DiagnosticKind::BitmapTooLarge: return "bitmap-too-large";
    case DiagnosticKind::InflateFailed: return "inflate-failed";
    case DiagnosticKind::InflatedSizeMismatch: return "inflated-size-mismatch";
    case DiagnosticKind::DataAfterStream: return "data-after-stream";
    case DiagnosticKind::PaletteIndexOutOfRange: return "palette-index-out-of-range";
    case DiagnosticKind::JpegStructure: return "jpeg-structure";
    case DiagnosticKind::JpegDecodeFailed: return "jpeg-decode-failed";
    case DiagnosticKind::UnusualVersion: return "unusual-version";
    case DiagnosticKind::InvertedRectangle: return "inverted-rectangle";
    case DiagnosticKind::CharacterIdZero: return "character-id-zero";
    case DiagnosticKind::ShapeWithoutMarker: return "shape-without-marker";
    case DiagnosticKind::PlacementWithoutCharacter: return "placement-without-character";
    case DiagnosticKind::ClipDepthBelowDepth: return "clip-depth-below-depth";
    case DiagnosticKind::DisplayAfterLastFrame: return "display-after-last-frame";
    case DiagnosticKind::GradientStops: return "gradient-stops";
    case DiagnosticKind::EmptyBitmap: return "empty-bitmap";
    case DiagnosticKind::JpegTablesRepeated: return "jpeg-tables-repeated";
  }
  return "unknown";
}

// The longest result is "0x", 16 digits and the terminator, 19 characters, so the buffer holds any
// 64-bit value.
std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string DescribeDiagnostic(const Diagnostic& diagnostic) {
  return "offset " + std::to_string(diagnostic.offset) + " (" + Hex(diagnostic.offset) +
         "): " + diagnostic.message;
}

// The message goes to std::runtime_error and comes back through what(); kind and offset stay
// separate so that a catcher can build a Diagnostic from the three.
FormatError::FormatError(DiagnosticKind errorKind, std::uint64_t errorOffset,
                         const std::string& message)
    : std::runtime_error(message), kind(errorKind), offset(errorOffset) {}

// Keeps the order of reporting and does not merge duplicates.
void Diagnostics::Add(DiagnosticKind kind, std::uint64_t offset, std::string message) {
  items.push_back(Diagnostic{kind, offset, std::move(message)});
}

// Stops at the first error; an empty list has none.
bool Diagnostics::HasErrors() const {
  for (const Diagnostic& item : items) {
    if (item.severity() == Severity::Error) return true;
  }
  return false;
}

// Independent of HasErrors: a list with both severities makes both return true.
bool Diagnostics::HasWarnings() const {
  for (const Diagnostic& item : items) {
    if (item.severity() == Severity::Warning) return true;
  }
  return false;
}

}  // namespace zelta::zmv
