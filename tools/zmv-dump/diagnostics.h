#pragma once
// What the reader found wrong with a movie, each tied to the byte offset where it shows.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelta::zmv {

enum class Severity : std::uint8_t { Error, Warning };

// Errors are what a player would trip on; warnings are legal but suspicious.
enum class DiagnosticKind : std::uint8_t {
  // errors
  TruncatedHeader,
  BadSignature,
  FileLengthMismatch,
  TruncatedTagHeader,
  TagOverrunsFile,
  MissingEndTag,
  BytesAfterEndTag,
  TagLengthMismatch,
  RecordOverrunsTag,
  NonZeroPadding,
  ReservedBitsSet,
  UnknownFillStyle,
  StyleIndexOutOfRange,
  UndefinedCharacter,
  WrongCharacterKind,
  DuplicateCharacterId,
  DuplicateDepth,
  FrameCountMismatch,
  UnknownPixelFormat,
  BitmapTooLarge,
  InflateFailed,
  InflatedSizeMismatch,
  DataAfterStream,
  PaletteIndexOutOfRange,
  JpegStructure,
  JpegDecodeFailed,
  // warnings
  UnusualVersion,
  InvertedRectangle,
  CharacterIdZero,
  ShapeWithoutMarker,
  PlacementWithoutCharacter,
  ClipDepthBelowDepth,
  DisplayAfterLastFrame,
  GradientStops,
  EmptyBitmap,
  JpegTablesRepeated,
};

Severity SeverityOf(DiagnosticKind kind);
// Stable kebab-case name, used in the JSON output.
const char* DiagnosticKindName(DiagnosticKind kind);

struct Diagnostic {
  DiagnosticKind kind = DiagnosticKind::TruncatedHeader;
  std::uint64_t offset = 0;
  std::string message;
  Severity severity() const { return SeverityOf(kind); }
};

// "offset 26 (0x1A): message"
std::string DescribeDiagnostic(const Diagnostic& diagnostic);

// Thrown by the decoders when the rest of a record cannot be read; the movie reader
// catches it per tag, so a broken tag still lets the following tags be read.
class FormatError : public std::runtime_error {
 public:
  FormatError(DiagnosticKind kind, std::uint64_t offset, const std::string& message);
  DiagnosticKind kind;
  std::uint64_t offset;
};

struct Diagnostics {
  std::vector<Diagnostic> items;
  void Add(DiagnosticKind kind, std::uint64_t offset, std::string message);
  bool HasErrors() const;
  bool HasWarnings() const;
};

// "0x1A" for messages.
std::string Hex(std::uint64_t value);

}  // namespace zelta::zmv
