/*
 * Checks and decodes JPEG data made of two datastreams, the first with tables and the second with
 * the image that uses them. ScanJpegDatastream first walks the markers of both, which finds their
 * bounds and gives structural errors an exact offset. RunDecompressor then feeds both to one
 * libjpeg decompressor, so the tables carry over. It reports through a JpegOutcome and the structs
 * in JpegJob, and DecodeJpegData turns these into exceptions once libjpeg has been cleaned up.
 * Damage that libjpeg would merely warn about counts as failure here.
 */
#include "tools/zmv-dump/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

extern "C" {
#include <jpeglib.h>
}

namespace zelta::zmv {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kQuantizationTable = 0xDB;
constexpr std::uint8_t kHuffmanTable = 0xC4;
constexpr std::uint8_t kArithmeticConditioning = 0xCC;
constexpr std::uint8_t kJpgExtension = 0xC8;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;

// 0xC4, 0xC8 and 0xCC lie within the frame marker range but mean something else, so they are left
// out.
bool IsStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != kHuffmanTable &&
         marker != kJpgExtension && marker != kArithmeticConditioning;
}

bool IsRestart(std::uint8_t marker) { return marker >= kFirstRestart && marker <= kLastRestart; }

[[noreturn]] void StructureError(std::uint64_t offset, const std::string& message) {
  throw FormatError(DiagnosticKind::JpegStructure, offset, "JPEG data: " + message);
}

// Skips entropy-coded data: returns the position of the next marker that is neither a
// stuffed zero nor a restart marker.
std::uint64_t SkipEntropyCodedData(std::span<const std::uint8_t> data, std::uint64_t position,
                                   std::uint64_t dataOffset) {
  while (position < data.size()) {
    if (data[position] != kMarkerPrefix) {
      ++position;
      continue;
    }
    // A lone prefix as the last byte cannot form a marker and ends in the error below.
    if (position + 1 >= data.size()) break;
    const std::uint8_t next = data[position + 1];
    if (next == 0x00 || IsRestart(next)) {
      position += 2;
    } else if (next == kMarkerPrefix) {
      // Steps over one fill byte, so that the last 0xFF of a run becomes the prefix: for FF FF D9
      // the position of the second FF is returned.
      ++position;
    } else {
      return position;
    }
  }
  StructureError(dataOffset + data.size(), "the scan's data runs to the end without a marker");
}

}  // namespace

// Returns the datastream that starts at begin, with end just past its end-of-image marker so that
// a following one can be scanned from there. Offsets in errors are file offsets, dataOffset plus
// the position in data.
JpegDatastream ScanJpegDatastream(std::span<const std::uint8_t> data, std::uint64_t begin,
                                  std::uint64_t dataOffset) {
  JpegDatastream stream;
  stream.begin = begin;
  if (begin + 2 > data.size() || data[begin] != kMarkerPrefix ||
      data[begin + 1] != kStartOfImage) {
    StructureError(dataOffset + begin, "no start-of-image marker where a datastream begins");
  }
  std::uint64_t position = begin + 2;
  for (;;) {
    if (position >= data.size()) {
      StructureError(dataOffset + position, "datastream ends without an end-of-image marker");
    }
    if (data[position] != kMarkerPrefix) {
      StructureError(dataOffset + position,
                     "byte " + Hex(data[position]) + " where a marker should start");
    }
    while (position < data.size() && data[position] == kMarkerPrefix) ++position;
    if (position >= data.size()) {
      StructureError(dataOffset + position, "datastream ends inside a marker");
    }
    // The loop above skipped any fill bytes, so this is the 0xFF directly before the marker code.
    const std::uint64_t markerOffset = position - 1;
    const std::uint8_t marker = data[position++];
    if (marker == kEndOfImage) {
      stream.end = position;
      return stream;
    }
    if (marker == kStartOfImage || marker == 0x00) {
      StructureError(dataOffset + markerOffset,
                     "marker " + Hex(marker) + " is not allowed inside a datastream");
    }
    // These markers stand alone; reading a length after them would misread the next marker.
    if (IsRestart(marker) || marker == kTemporary) continue;
    if (position + 2 > data.size()) {
      StructureError(dataOffset + markerOffset, "marker segment length missing");
    }
    // The length is stored high byte first and counts its own two bytes, so 00 43 means 67 bytes
    // from here on. Less than 2 is impossible, and adding it to position lands on the next marker.
    const std::uint64_t length = (std::uint64_t{data[position]} << 8) | data[position + 1];
    if (length < 2 || position + length > data.size()) {
      StructureError(dataOffset + markerOffset,
                     "marker " + Hex(marker) + " segment of " + std::to_string(length) +
                         " bytes does not fit the data");
    }
    if (marker == kQuantizationTable) ++stream.quantizationTables;
    if (marker == kHuffmanTable) ++stream.huffmanTables;
    if (IsStartOfFrame(marker)) stream.frameMarker = marker;
    position += length;
    // The scan's header has a length but its coded data does not, so that data is searched for the
    // next marker. The loop then goes on, which also handles images with several scans.
    if (marker == kStartOfScan) {
      stream.hasScan = true;
      position = SkipEntropyCodedData(data, position, dataOffset);
    }
  }
}

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back
// to the decode call. Warnings (corrupt data that libjpeg papers over) are collected.
struct JpegErrorManager {
  // Must stay the first member: the callbacks cast libjpeg's pointer to it back to the whole
  // struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  std::uint32_t warnings = 0;
  char firstWarning[JMSG_LENGTH_MAX] = {};
  char fatal[JMSG_LENGTH_MAX] = {};
};

// The text is formatted before the jump, while info is still intact, into a buffer that outlives
// the decompressor.
void OnJpegFatal(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->fatal);
  std::longjmp(errors->jump, 1);
}

// libjpeg passes -1 for a warning and 0 or more for trace output. Only the first warning's text is
// kept; the rest are counted.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
  if (errors->warnings == 0) (*info->err->format_message)(info, errors->firstWarning);
  ++errors->warnings;
}

// Replaces libjpeg's default, which prints messages to stderr.
void OnJpegOutput(j_common_ptr) {}

// A source over the whole data that reports, rather than papers over, running out.
struct JpegSource {
  // Must stay the first member, for the same cast from info->src.
  jpeg_source_mgr manager;
  bool ranOut = false;
};

const JOCTET kFakeEndOfImage[2] = {kMarkerPrefix, kEndOfImage};

void SourceInit(j_decompress_ptr) {}

// Called when libjpeg wants more than the buffer holds. All data was supplied at the start, so
// this means it ran out: the fake end marker lets libjpeg finish, and ranOut makes DecodeJpegData
// reject the result.
boolean SourceFill(j_decompress_ptr info) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  source->ranOut = true;
  source->manager.next_input_byte = kFakeEndOfImage;
  source->manager.bytes_in_buffer = sizeof kFakeEndOfImage;
  return TRUE;
}

// A skip past the end counts as running out, just like a read.
void SourceSkip(j_decompress_ptr info, long count) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  if (count <= 0) return;
  if (static_cast<unsigned long>(count) > source->manager.bytes_in_buffer) {
    SourceFill(info);
    return;
  }
  source->manager.next_input_byte += count;
  source->manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void SourceTerm(j_decompress_ptr) {}

[[noreturn]] void DecodeFailure(std::uint64_t offset, const std::string& message) {
  throw FormatError(DiagnosticKind::JpegDecodeFailed, offset, "JPEG data: " + message);
}

enum class JpegOutcome { Decoded, Fatal, NotTablesFirst, TooLarge, OutOfMemory };

// The pointers refer to objects owned by DecodeJpegData, so their contents remain readable after a
// jump out of libjpeg.
struct JpegJob {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::uint64_t maxPixels = 0;
  JpegImage* image = nullptr;
  JpegErrorManager* errors = nullptr;
  JpegSource* source = nullptr;
  std::size_t bytesLeft = 0;
};

// Holds no C++ object with a destructor, so the jump from OnJpegFatal skips nothing.
JpegOutcome RunDecompressor(JpegJob& job) {
  jpeg_decompress_struct info;
  // Zeroed so that jpeg_destroy_decompress finds no memory manager to free if an error strikes
  // before one is created.
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&job.errors->manager);
  job.errors->manager.error_exit = OnJpegFatal;
  job.errors->manager.emit_message = OnJpegMessage;
  job.errors->manager.output_message = OnJpegOutput;
  // Must be set before the first libjpeg call that can fail. A fatal error returns here a second
  // time with 1, and the decompressor is released.
  if (setjmp(job.errors->jump) != 0) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::Fatal;
  }
  jpeg_create_decompress(&info);
  job.source->manager.init_source = SourceInit;
  job.source->manager.fill_input_buffer = SourceFill;
  job.source->manager.skip_input_data = SourceSkip;
  job.source->manager.resync_to_restart = jpeg_resync_to_restart;
  job.source->manager.term_source = SourceTerm;
  job.source->manager.next_input_byte = job.data;
  job.source->manager.bytes_in_buffer = job.size;
  info.src = &job.source->manager;

  // FALSE accepts a datastream without an image. libjpeg keeps its tables in info and leaves the
  // source at the start of the second datastream.
  if (jpeg_read_header(&info, FALSE) != JPEG_HEADER_TABLES_ONLY) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::NotTablesFirst;
  }
  // TRUE makes a missing image a fatal error, which ends at the setjmp above.
  jpeg_read_header(&info, TRUE);
  job.image->width = info.image_width;
  job.image->height = info.image_height;
  job.image->components = static_cast<std::uint32_t>(info.num_components);
  // Checked before the pixel buffer is allocated; the sizes are already stored because the error
  // message quotes them.
  if (std::uint64_t{info.image_width} * info.image_height > job.maxPixels) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::TooLarge;
  }
  // Gives three bytes per pixel for greyscale images as well, which rowSize counts on. A colour
  // space that libjpeg cannot convert to RGB is a fatal error.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const std::size_t rowSize = std::size_t{info.output_width} * 3;
  // Caught here because the decompressor must be destroyed before the failure is passed on.
  try {
    job.image->rgb.resize(rowSize * info.output_height);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    return JpegOutcome::OutOfMemory;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = job.image->rgb.data() + rowSize * info.output_scanline;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  // Reads on through the end-of-image marker, so the bytes left are counted after it.
  jpeg_finish_decompress(&info);
  job.bytesLeft = job.source->manager.bytes_in_buffer;
  jpeg_destroy_decompress(&info);
  return JpegOutcome::Decoded;
}

}  // namespace

JpegImage DecodeJpegData(std::span<const std::uint8_t> data, std::uint64_t dataOffset,
                         std::uint64_t maxPixels, Diagnostics& diagnostics) {
  const JpegDatastream tables = ScanJpegDatastream(data, 0, dataOffset);
  // A frame or scan in the first datastream means that the tables do not stand on their own.
  if (tables.frameMarker != 0 || tables.hasScan) {
    StructureError(dataOffset, "the first datastream holds an image; a tables-only one belongs here");
  }
  const JpegDatastream image = ScanJpegDatastream(data, tables.end, dataOffset);
  if (image.frameMarker == 0 || !image.hasScan) {
    StructureError(dataOffset + image.begin, "the second datastream holds no image");
  }
  // Repeated tables still decode, so this adds a diagnostic and goes on.
  if (image.quantizationTables != 0 || image.huffmanTables != 0) {
    diagnostics.Add(DiagnosticKind::JpegTablesRepeated, dataOffset + image.begin,
                    "the image datastream defines " + std::to_string(image.quantizationTables) +
                        " quantization and " + std::to_string(image.huffmanTables) +
                        " Huffman table segments; it should be abbreviated");
  }
  if (image.end != data.size()) {
    diagnostics.Add(DiagnosticKind::DataAfterStream, dataOffset + image.end,
                    std::to_string(data.size() - image.end) +
                        " bytes follow the JPEG image's end-of-image marker");
  }

  JpegImage result;
  result.tablesSize = tables.end;
  result.imageSize = image.end - image.begin;
  result.frameMarker = image.frameMarker;
  JpegErrorManager errors;
  JpegSource source;
  JpegJob job;
  job.data = data.data();
  // Ends at the image's end marker, so trailing bytes, reported above, do not count in bytesLeft.
  job.size = static_cast<std::size_t>(image.end);
  job.maxPixels = maxPixels;
  job.image = &result;
  job.errors = &errors;
  job.source = &source;
  const JpegOutcome outcome = RunDecompressor(job);

  // Each case but Decoded throws, so none falls through to the next.
  switch (outcome) {
    case JpegOutcome::Fatal:
      DecodeFailure(dataOffset, std::string("libjpeg cannot decode it: ") + errors.fatal);
    case JpegOutcome::NotTablesFirst:
      DecodeFailure(dataOffset, "libjpeg finds no tables-only datastream first");
    case JpegOutcome::OutOfMemory:
      DecodeFailure(dataOffset, "no memory for the decoded pixels");
    case JpegOutcome::TooLarge:
      throw FormatError(DiagnosticKind::BitmapTooLarge, dataOffset,
                        "JPEG image of " + std::to_string(result.width) + " x " +
                            std::to_string(result.height) + " pixels exceeds the limit of " +
                            std::to_string(maxPixels) + " pixels");
    case JpegOutcome::Decoded: break;
  }
  // Tested before the warnings, since the fake end marker can cause warnings of its own and this
  // message names the real cause.
  if (source.ranOut) DecodeFailure(dataOffset, "the data ends before the image is complete");
  if (errors.warnings != 0) {
    DecodeFailure(dataOffset, std::string("libjpeg reports damage: ") + errors.firstWarning + " (" +
         std::to_string(errors.warnings) + " warnings)");
  }
  if (job.bytesLeft != 0) {
    DecodeFailure(dataOffset, "libjpeg stops " + std::to_string(job.bytesLeft) + " bytes before the image's end");
  }
  // Callers index rgb by width and height, so the buffer must match the header's size.
  if (result.rgb.size() != std::uint64_t{result.width} * result.height * 3) {
    DecodeFailure(dataOffset, "decoded size differs from the image size");
  }
  return result;
}

}  // namespace zelta::zmv
