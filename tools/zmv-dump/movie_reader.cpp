/*
 * Parses a movie held in memory into a Movie plus a list of diagnostics. ParseMovie runs three
 * steps in order: the header, which fixes where the first tag starts, the tag loop, and a final
 * comparison of frames and placements with what the loop counted. The loop finds the tag
 * boundaries itself and hands each tag's content to a decoder through a reader limited to that
 * tag, so a decoding failure costs one tag and not the rest. MovieReader carries what spans tags:
 * the characters defined so far, the depths taken and the code of the preceding tag. Since
 * references are checked while reading, a tag can refer only to characters defined before it.
 */
#include "tools/zmv-dump/movie_reader.h"

#include <map>
#include <string>

#include "tools/zmv-dump/bitmap_decoder.h"
#include "tools/zmv-dump/placement_decoder.h"
#include "tools/zmv-dump/record_reader.h"
#include "tools/zmv-dump/records.h"
#include "tools/zmv-dump/shape_decoder.h"

namespace zelta::zmv {
namespace {

constexpr std::uint16_t kTagEnd = 0;
constexpr std::uint16_t kTagFrame = 1;
constexpr std::uint16_t kTagShapeDefinition = 2;
constexpr std::uint16_t kTagSimplePlacement = 4;
constexpr std::uint16_t kTagBackground = 9;
constexpr std::uint16_t kTagLosslessBitmap = 20;
constexpr std::uint16_t kTagJpegBitmap = 21;
constexpr std::uint16_t kTagProtectMarker = 24;
constexpr std::uint16_t kTagShapeMarker = 25;
constexpr std::uint16_t kTagPlacement = 26;
constexpr std::uint16_t kTagJpegBitmapAlpha = 35;
constexpr std::uint16_t kTagLosslessBitmapAlpha = 36;

// The low six bits of a tag header, all set, mean that a 4-byte length follows. Content of exactly
// 63 bytes therefore needs the long form, while 62 still fits the short one.
constexpr std::uint32_t kLongFormLength = 63;
constexpr std::uint8_t kLowestVersion = 2;
constexpr std::uint8_t kHighestVersion = 4;

enum class CharacterKind { Shape, Bitmap };

// What the character table remembers of a definition: its kind, for checking references, and the
// file offset of its id, for naming it in a duplicate report.
struct Character {
  CharacterKind kind;
  std::uint64_t offset;
};

const char* CharacterKindName(CharacterKind kind) {
  return kind == CharacterKind::Shape ? "shape" : "bitmap";
}

// State that spans tags.
struct MovieReader {
  std::span<const std::uint8_t> bytes;
  const ParseOptions& options;
  Movie& movie;
  Diagnostics& diagnostics;
  // Keyed by character id. Entries are added and never replaced, so the first definition of an id
  // stays in force.
  std::map<std::uint16_t, Character> characters;
  // Maps a depth to the offset of the first placement that took it. It is not cleared at frame
  // tags, so the check covers the whole movie.
  std::map<std::uint16_t, std::uint64_t> occupiedDepths;
  // Tag codes have 10 bits, at most 1023, so 0xFFFF matches no tag and a shape that comes first
  // counts as lacking its marker.
  std::uint16_t previousTagCode = 0xFFFF;

  // Id 0 is reported but still entered in the table, so later references to it resolve, and a
  // second definition with id 0 is reported both as zero and as duplicate.
  void DefineCharacter(std::uint16_t id, CharacterKind kind, std::uint64_t offset) {
    if (id == 0) {
      diagnostics.Add(DiagnosticKind::CharacterIdZero, offset,
                      std::string(CharacterKindName(kind)) + " defined with character id 0");
    }
    // emplace leaves an existing entry untouched and returns it, which is how the message can name
    // the earlier definition.
    const auto [entry, inserted] = characters.emplace(id, Character{kind, offset});
    if (!inserted) {
      diagnostics.Add(DiagnosticKind::DuplicateCharacterId, offset,
                      "character id " + std::to_string(id) + " is already defined by the " +
                          CharacterKindName(entry->second.kind) + " at offset " +
                          std::to_string(entry->second.offset));
    }
  }

  void RequireCharacter(std::uint16_t id, CharacterKind kind, std::uint64_t offset,
                        const char* user) {
    const auto found = characters.find(id);
    if (found == characters.end()) {
      diagnostics.Add(DiagnosticKind::UndefinedCharacter, offset,
                      std::string(user) + " refers to character id " + std::to_string(id) +
                          ", which no earlier tag defines");
    } else if (found->second.kind != kind) {
      diagnostics.Add(DiagnosticKind::WrongCharacterKind, offset,
                      std::string(user) + " refers to character id " + std::to_string(id) +
                          ", a " + CharacterKindName(found->second.kind) + "; it needs a " +
                          CharacterKindName(kind));
    }
  }

  // Reports and returns, so the caller still counts the tag. The message builds a string straight
  // from TagName, so the tag's code must be one that TagName knows.
  void RequireEmpty(const Tag& tag) {
    if (tag.length == 0) return;
    diagnostics.Add(DiagnosticKind::TagLengthMismatch, tag.offset,
                    std::string(TagName(tag.code)) + " holds " + std::to_string(tag.length) +
                        " bytes; it has no content");
  }

  void ReadBackground(RecordReader& reader, Tag& tag) {
    // The length alone tells RGB from RGBA, so it is checked before any byte is read. On a
    // mismatch nothing is stored and itemIndex stays -1.
    if (tag.length != 3 && tag.length != 4) {
      diagnostics.Add(DiagnosticKind::TagLengthMismatch, tag.offset,
                      "background colour tag holds " + std::to_string(tag.length) +
                          " bytes; it takes 3 (RGB) or 4 (RGBA)");
      return;
    }
    Background background;
    background.offset = tag.offset;
    background.hasAlpha = tag.length == 4;
    background.colour = background.hasAlpha ? ReadRgba(reader) : ReadRgb(reader);
    // Taken before push_back, the size is the index the new item will get.
    tag.itemIndex = static_cast<std::int32_t>(movie.backgrounds.size());
    movie.backgrounds.push_back(background);
  }

  void ReadShape(RecordReader& reader, Tag& tag) {
    if (previousTagCode != kTagShapeMarker) {
      diagnostics.Add(DiagnosticKind::ShapeWithoutMarker, tag.offset,
                      "shape definition not preceded by a shape marker tag");
    }
    tag.itemIndex = static_cast<std::int32_t>(movie.shapes.size());
    // The shape is stored before it is decoded, so the parts read before a failure stay in the
    // movie, with itemIndex already pointing at them.
    movie.shapes.emplace_back();
    ShapeDefinition& shape = movie.shapes.back();
    shape.offset = tag.offset;
    const std::uint64_t idOffset = reader.Offset();
    try {
      DecodeShapeDefinition(reader, diagnostics, shape);
    } catch (const FormatError&) {
      // An offset more than 1 past idOffset means that the two id bytes were consumed. The id is
      // then registered even though the shape is broken, so later placements that use it do not
      // each add an undefined-character error. The rethrow lets ReadTags record the failure
      // itself.
      if (reader.Offset() > idOffset + 1) CheckShapeReferences(shape, idOffset);
      throw;
    }
    CheckShapeReferences(shape, idOffset);
  }

  void CheckShapeReferences(const ShapeDefinition& shape, std::uint64_t idOffset) {
    for (const FillStyle& fill : shape.fills) {
      if (fill.kind == FillKind::Bitmap) {
        RequireCharacter(fill.bitmapId, CharacterKind::Bitmap, fill.offset, "bitmap fill");
      }
    }
    // Defined after the fills are checked, so a bitmap fill that names its own shape's id finds no
    // entry, unless an earlier tag made one, and is reported as undefined.
    DefineCharacter(shape.id, CharacterKind::Shape, idOffset);
  }

  void ReadBitmap(RecordReader& reader, Tag& tag) {
    tag.itemIndex = static_cast<std::int32_t>(movie.bitmaps.size());
    movie.bitmaps.emplace_back();
    Bitmap& bitmap = movie.bitmaps.back();
    bitmap.offset = tag.offset;
    const std::uint64_t idOffset = reader.Offset();
    bool idRead = false;
    try {
      const bool lossless = tag.code == kTagLosslessBitmap || tag.code == kTagLosslessBitmapAlpha;
      // Decided before decoding, since the exception does not say how far the decoder came.
      // Without it a tag of 1 byte would register the default id 0 and raise a false zero-id
      // report. As with shapes, a broken bitmap whose id is present still counts as defined.
      if (reader.BytesLeft() >= 2) idRead = true;
      if (lossless) {
        DecodeLosslessBitmap(reader, tag.code, options, diagnostics, bitmap);
      } else {
        DecodeJpegBitmap(reader, tag.code, options, diagnostics, bitmap);
      }
    } catch (const FormatError&) {
      if (idRead) DefineCharacter(bitmap.id, CharacterKind::Bitmap, idOffset);
      throw;
    }
    DefineCharacter(bitmap.id, CharacterKind::Bitmap, idOffset);
  }

  void ReadPlacement(RecordReader& reader, Tag& tag) {
    // Decoded into a local value, so a placement whose decoding throws is not added to the movie
    // and leaves itemIndex at -1, unlike a broken shape or bitmap.
    Placement placement = tag.code == kTagPlacement ? DecodePlacement(reader, diagnostics)
                                                    : DecodeSimplePlacement(reader, diagnostics);
    placement.offset = tag.offset;
    // The number of frame tags so far is also the zero-based index of the frame under
    // construction; CheckFrames depends on it.
    placement.frame = movie.frames;
    if (placement.characterId) {
      // Placements need a shape: one that names a bitmap's id directly gets WrongCharacterKind.
      RequireCharacter(*placement.characterId, CharacterKind::Shape, tag.offset, "placement");
    } else {
      diagnostics.Add(DiagnosticKind::PlacementWithoutCharacter, tag.offset,
                      "placement at depth " + std::to_string(placement.depth) +
                          " names no character");
    }
    // A third placement at the same depth is again compared with the first, whose entry remains.
    // The duplicates are reported and still stored.
    const auto [entry, inserted] = occupiedDepths.emplace(placement.depth, tag.offset);
    if (!inserted) {
      diagnostics.Add(DiagnosticKind::DuplicateDepth, tag.offset,
                      "depth " + std::to_string(placement.depth) +
                          " is already taken by the placement at offset " +
                          std::to_string(entry->second));
    }
    // Equal depths pass: with depth 5, a clip depth of 5 is accepted and 3 is reported.
    if (placement.clipDepth && *placement.clipDepth < placement.depth) {
      diagnostics.Add(DiagnosticKind::ClipDepthBelowDepth, tag.offset,
                      "clip depth " + std::to_string(*placement.clipDepth) +
                          " lies below the clipping object's own depth " +
                          std::to_string(placement.depth));
    }
    tag.itemIndex = static_cast<std::int32_t>(movie.placements.size());
    movie.placements.push_back(placement);
  }

  void ReadTagContent(Tag& tag) {
    const std::uint64_t contentBegin = tag.offset + tag.headerSize;
    // The reader's range ends with the tag's content, not with the file. The caller has already
    // made sure that this range lies inside bytes.
    RecordReader reader(bytes, contentBegin, contentBegin + tag.length,
                        TagName(tag.code) != nullptr ? TagName(tag.code) : "tag");
    switch (tag.code) {
      case kTagFrame:
        RequireEmpty(tag);
        ++movie.frames;
        break;
      case kTagProtectMarker:
        RequireEmpty(tag);
        ++movie.protectMarkers;
        break;
      case kTagShapeMarker:
        RequireEmpty(tag);
        ++movie.shapeMarkers;
        break;
      case kTagBackground: ReadBackground(reader, tag); break;
      case kTagShapeDefinition: ReadShape(reader, tag); break;
      case kTagPlacement:
      case kTagSimplePlacement: ReadPlacement(reader, tag); break;
      case kTagLosslessBitmap:
      case kTagLosslessBitmapAlpha:
      case kTagJpegBitmap:
      case kTagJpegBitmapAlpha: ReadBitmap(reader, tag); break;
      default: break;  // unknown codes are listed, not read
    }
  }

  bool ReadHeader() {
    RecordReader reader(bytes, 0, bytes.size(), "header", DiagnosticKind::TruncatedHeader);
    Header& header = movie.header;
    const std::span<const std::uint8_t> signature = reader.Bytes(3, "signature");
    header.signature = PrintableBytes(signature);
    // Comparing the escaped text is exact: a byte stays one character or becomes a four-character
    // escape, so no other three bytes can produce "VMZ".
    if (header.signature != "VMZ") {
      diagnostics.Add(DiagnosticKind::BadSignature, 0,
                      "signature is " + Hex(signature[0]) + " " + Hex(signature[1]) + " " +
                          Hex(signature[2]) + ", not 0x56 0x4D 0x5A (\"VMZ\")");
      // With a wrong signature the rest is not interpreted at all; an odd version or a wrong
      // length field below is reported and reading goes on.
      return false;
    }
    header.version = reader.U8("version");
    if (header.version < kLowestVersion || header.version > kHighestVersion) {
      diagnostics.Add(DiagnosticKind::UnusualVersion, 3,
                      "version " + std::to_string(header.version) + " (expected 2, 3 or 4)");
    }
    header.fileLength = reader.U32("file length");
    if (header.fileLength != bytes.size()) {
      diagnostics.Add(DiagnosticKind::FileLengthMismatch, 4,
                      "file length field says " + std::to_string(header.fileLength) +
                          " bytes; the file has " + std::to_string(bytes.size()));
    }
    header.frameRect = ReadRectangle(reader, diagnostics, "frame rectangle");
    header.frameRate = reader.U16("frame rate");
    // The rectangle before it varies in size, so the position of this field is known only now;
    // CheckFrames needs it for its report.
    header.frameCountOffset = reader.Offset();
    header.frameCount = reader.U16("frame count");
    header.size = reader.Offset();
    return true;
  }

  // Reads tags up to the end tag; stops where the framing breaks.
  void ReadTags() {
    std::uint64_t position = movie.header.size;
    for (;;) {
      if (position == bytes.size()) {
        diagnostics.Add(DiagnosticKind::MissingEndTag, position,
                        "the file ends without an end tag");
        return;
      }
      if (bytes.size() - position < 2) {
        diagnostics.Add(DiagnosticKind::TruncatedTagHeader, position,
                        "1 byte left where a tag header needs 2");
        return;
      }
      Tag tag;
      tag.offset = position;
      // Little-endian, the code in the upper 10 bits and the length in the lower 6. Bytes 43 02
      // give 0x0243 = 579: code 579 >> 6 = 9, length 579 & 63 = 3, a background with an RGB
      // colour.
      const std::uint32_t codeAndLength = bytes[position] | (bytes[position + 1] << 8);
      tag.code = static_cast<std::uint16_t>(codeAndLength >> 6);
      tag.length = codeAndLength & 0x3F;
      tag.headerSize = 2;
      if (tag.length == kLongFormLength) {
        if (bytes.size() - position < 6) {
          diagnostics.Add(DiagnosticKind::TruncatedTagHeader, position,
                          "long-form tag header needs 6 bytes, " +
                              std::to_string(bytes.size() - position) + " remain");
          return;
        }
        tag.longForm = true;
        tag.headerSize = 6;
        // The bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would
        // not fit a 32-bit int.
        tag.length = std::uint64_t{bytes[position + 2]} | (std::uint64_t{bytes[position + 3]} << 8) |
                     (std::uint64_t{bytes[position + 4]} << 16) |
                     (std::uint64_t{bytes[position + 5]} << 24);
      }
      const std::uint64_t available = bytes.size() - position - tag.headerSize;
      // Such a tag is not listed, and reading ends here, because the start of the next tag cannot
      // be known.
      if (tag.length > available) {
        diagnostics.Add(DiagnosticKind::TagOverrunsFile, position,
                        "tag code " + std::to_string(tag.code) + " declares " +
                            std::to_string(tag.length) + " content bytes; " +
                            std::to_string(available) + " remain in the file");
        return;
      }
      movie.tags.push_back(tag);
      // ReadTagContent writes itemIndex through this reference, so it must refer to the stored
      // element and not to the local copy. The next push_back may invalidate it.
      Tag& stored = movie.tags.back();
      // Moved on from the declared length before the content is read, so the next tag is found
      // whether the decoder reads too little or throws.
      position += tag.headerSize + tag.length;
      if (tag.code == kTagEnd) {
        movie.endTagSeen = true;
        if (tag.longForm || tag.length != 0) {
          diagnostics.Add(DiagnosticKind::TagLengthMismatch, tag.offset,
                          "end tag must be the bare two bytes 00 00");
        }
        if (position != bytes.size()) {
          diagnostics.Add(DiagnosticKind::BytesAfterEndTag, position,
                          std::to_string(bytes.size() - position) + " bytes follow the end tag");
        }
        return;
      }
      try {
        ReadTagContent(stored);
      } catch (const FormatError& error) {
        diagnostics.Add(error.kind, error.offset, error.what());
      }
      // Set after the content is read, as ReadShape needs the code of the tag before. Unknown and
      // failed tags count too, so a marker must stand directly before its shape.
      previousTagCode = tag.code;
    }
  }

  // Also runs when ReadTags stopped early, and then compares with the tags read up to that point.
  void CheckFrames() {
    if (movie.header.frameCount != movie.frames) {
      diagnostics.Add(DiagnosticKind::FrameCountMismatch, movie.header.frameCountOffset,
                      "frame count field says " + std::to_string(movie.header.frameCount) +
                          "; the file has " + std::to_string(movie.frames) + " frame tags");
    }
    std::uint32_t unshown = 0;
    std::uint64_t firstUnshown = 0;
    for (const Placement& placement : movie.placements) {
      // A placement is shown by a frame tag after it. With 2 frame tags, one placed after the
      // second has frame 2, and 2 < 2 fails, so it counts as unshown; without frame tags all
      // placements do.
      if (placement.frame < movie.frames) continue;
      if (unshown++ == 0) firstUnshown = placement.offset;
    }
    // One diagnostic covers them all, at the offset of the first.
    if (unshown != 0) {
      diagnostics.Add(DiagnosticKind::DisplayAfterLastFrame, firstUnshown,
                      std::to_string(unshown) +
                          " placements follow the last frame tag and are never shown");
    }
  }
};

}  // namespace

bool ParseResult::HasErrors() const {
  for (const Diagnostic& item : diagnostics) {
    if (item.severity() == Severity::Error) return true;
  }
  return false;
}

bool ParseResult::HasWarnings() const {
  for (const Diagnostic& item : diagnostics) {
    if (item.severity() == Severity::Warning) return true;
  }
  return false;
}

// Returns the first match in the order of reporting. The pointer refers into this result's list,
// so it is valid only while the result lives and the list is unchanged.
const Diagnostic* ParseResult::Find(DiagnosticKind kind) const {
  for (const Diagnostic& item : diagnostics) {
    if (item.kind == kind) return &item;
  }
  return nullptr;
}

ParseResult ParseMovie(std::span<const std::uint8_t> bytes, const ParseOptions& options) {
  ParseResult result;
  Diagnostics diagnostics;
  result.movie.fileSize = bytes.size();
  // Aggregate initialisation: the values must follow the order of the members. The reader refers
  // to result.movie and diagnostics, so both are filled in place.
  MovieReader reader{bytes, options, result.movie, diagnostics, {}, {}, 0xFFFF};
  try {
    if (reader.ReadHeader()) {
      reader.ReadTags();
      reader.CheckFrames();
    }
  } catch (const FormatError& error) {
    // Failures in tag content are caught inside ReadTags, so this one handles the header. The
    // fields read before the failure remain in the result. Exceptions other than FormatError pass
    // through to the caller.
    diagnostics.Add(error.kind, error.offset, error.what());
  }
  result.diagnostics = std::move(diagnostics.items);
  return result;
}

}  // namespace zelta::zmv
