/*
 * Tests how a pixel buffer becomes a tag of JPEG data: a tables-only datastream, an abbreviated
 * image and, when alpha is kept, a deflated alpha plane. WriteJpeg captures one tag and parses it;
 * Markers then walks the JPEG structure, DecodeRgb decodes it, and ReferenceJpegData compresses
 * the same pixels separately for a byte comparison. The libjpeg helpers keep their state in a job
 * struct owned by the caller, because errors leave by longjmp and the caller still has to destroy
 * the codec. Further cases cover empty buffers, sizes libjpeg refuses, zlib without memory and the
 * route through MovieWriter.
 */
#include "plugin/writer/jpeg_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/movie_writer.h"
#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::HexOf;
using testing::MemoryOpener;
using testing::SinkLog;

// ---- Reading the JPEG data back -------------------------------------------------------

// Marker codes of one datastream starting at offset, up to and including its EOI; end gets
// the offset after the EOI.
std::vector<std::uint8_t> Markers(const Bytes& data, std::size_t offset, std::size_t* end) {
  std::vector<std::uint8_t> markers;
  std::size_t at = offset;
  while (at + 1 < data.size()) {
    if (data[at] != 0xFF) {
      ADD_FAILURE() << "no marker at " << at;
      break;
    }
    const std::uint8_t code = data[at + 1];
    markers.push_back(code);
    at += 2;
    // SOI and EOI have no length field, so neither may fall through to the length read below.
    if (code == 0xD8) continue;
    if (code == 0xD9) break;
    // The big-endian length counts its own two bytes but not the marker. After FF DB 00 43 the
    // position is on the 00, and adding 67 lands on the next marker.
    const std::size_t length = (static_cast<std::size_t>(data[at]) << 8) | data[at + 1];
    at += length;
    if (code == 0xDA) {
      // Entropy-coded data: a marker is an FF not followed by a stuffed 00 or a restart.
      while (at + 1 < data.size() &&
             !(data[at] == 0xFF && data[at + 1] != 0 && (data[at + 1] & 0xF8) != 0xD0)) {
        ++at;
      }
    }
  }
  if (end != nullptr) *end = at;
  return markers;
}

bool Has(const std::vector<std::uint8_t>& markers, std::uint8_t code) {
  for (const std::uint8_t marker : markers) {
    if (marker == code) return true;
  }
  return false;
}

// The manager has to stay the first member: libjpeg hands back a pointer to it, and DecodeFailed
// casts that to the whole struct to reach the jump buffer.
struct DecodeErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process. libjpeg does not expect
// error_exit to return, so control goes back to the setjmp in the decoding or compressing
// function, which then returns false.
[[noreturn]] void DecodeFailed(j_common_ptr codec) {
  std::longjmp(reinterpret_cast<DecodeErrors*>(codec->err)->jump, 1);
}

// Serves as init_source and term_source. libjpeg calls init_source again for the second
// datastream, so it must leave the read position alone; rewinding would deliver the tables twice.
void SkipNothing(j_decompress_ptr) {}
// The whole input is in memory from the start, so there is nothing to refill. FALSE tells libjpeg
// to suspend, and a header cut short then gives a result other than JPEG_HEADER_OK.
boolean NoMoreData(j_decompress_ptr) { return FALSE; }
void SkipData(j_decompress_ptr codec, long count) {
  const auto skip = static_cast<std::size_t>(count > 0 ? count : 0);
  // Clamped to what is left, so that bytes_in_buffer, which is unsigned, cannot wrap: a skip of 10
  // with 4 bytes left moves by 4.
  const std::size_t step = skip < codec->src->bytes_in_buffer ? skip : codec->src->bytes_in_buffer;
  codec->src->next_input_byte += step;
  codec->src->bytes_in_buffer -= step;
}

// Lives in the caller's frame, so its contents stay valid after a longjmp. The result and size
// fields let DecodeRgb check them after the codec is gone.
struct DecodeJob {
  jpeg_decompress_struct decompressor;
  DecodeErrors errors;
  jpeg_source_mgr source;
  int tablesResult;
  JDIMENSION width;
  JDIMENSION height;
};

// Reads the tables-only datastream, then the abbreviated image with the same decompressor,
// into rgb (width * height * 3 bytes). Only C data in this frame: errors longjmp here.
bool DecodeTablesThenImage(DecodeJob& job, const std::uint8_t* data, std::size_t size,
                           std::uint8_t* rgb, std::size_t capacity) {
  // jpeg_std_error fills in every handler, so the own error_exit has to be set after it. Both come
  // before jpeg_create_decompress, which can itself report an error.
  job.decompressor.err = jpeg_std_error(&job.errors.manager);
  job.errors.manager.error_exit = DecodeFailed;
  if (setjmp(job.errors.jump) != 0) return false;
  jpeg_create_decompress(&job.decompressor);
  job.source.next_input_byte = data;
  job.source.bytes_in_buffer = size;
  job.source.init_source = SkipNothing;
  job.source.fill_input_buffer = NoMoreData;
  job.source.skip_input_data = SkipData;
  job.source.resync_to_restart = jpeg_resync_to_restart;
  job.source.term_source = SkipNothing;
  job.decompressor.src = &job.source;
  // FALSE permits a datastream without an image and returns JPEG_HEADER_TABLES_ONLY for it; TRUE
  // would make that an error.
  job.tablesResult = jpeg_read_header(&job.decompressor, FALSE);
  // The source still points just past the first EOI, and the decompressor keeps the tables it has
  // read. The abbreviated image cannot be decoded without them.
  if (jpeg_read_header(&job.decompressor, TRUE) != JPEG_HEADER_OK) return false;
  // Reading the header picks a default output colour space, so this has to come after it and
  // before jpeg_start_decompress.
  job.decompressor.out_color_space = JCS_RGB;
  jpeg_start_decompress(&job.decompressor);
  job.width = job.decompressor.output_width;
  job.height = job.decompressor.output_height;
  // The size comes from the JPEG data, while rgb was sized from what the test expects. A larger
  // image is turned down here before a row is written past the end.
  if (static_cast<std::size_t>(job.width) * job.height * 3 > capacity) return false;
  while (job.decompressor.output_scanline < job.height) {
    JSAMPROW row = rgb + static_cast<std::size_t>(job.decompressor.output_scanline) * job.width * 3;
    jpeg_read_scanlines(&job.decompressor, &row, 1);
  }
  jpeg_finish_decompress(&job.decompressor);
  return true;
}

Bytes DecodeRgb(const std::uint8_t* data, std::size_t size, std::int32_t width,
                std::int32_t height) {
  Bytes rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // Zeroed, so that the checks below read defined values and jpeg_destroy_decompress has valid
  // input even when decoding stops early.
  DecodeJob job{};
  const bool decoded = DecodeTablesThenImage(job, data, size, rgb.data(), rgb.size());
  jpeg_destroy_decompress(&job.decompressor);
  EXPECT_TRUE(decoded);
  EXPECT_EQ(job.tablesResult, JPEG_HEADER_TABLES_ONLY);
  EXPECT_EQ(job.width, static_cast<JDIMENSION>(width));
  EXPECT_EQ(job.height, static_cast<JDIMENSION>(height));
  return rgb;
}

// ---- The reference: libjpeg fed with GetPixel's red, green, blue rows -----------------

struct ReferenceDestination {
  jpeg_destination_mgr manager;
  Bytes* out;
  JOCTET buffer[256];
};

void StartReference(j_compress_ptr codec) {
  auto* destination = reinterpret_cast<ReferenceDestination*>(codec->dest);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
}

// Called when the buffer is full. libjpeg's contract is to write out the whole buffer whatever
// next_output_byte and free_in_buffer say, then reset both; returning TRUE lets compression go on.
boolean FlushReference(j_compress_ptr codec) {
  auto* destination = reinterpret_cast<ReferenceDestination*>(codec->dest);
  destination->out->insert(destination->out->end(), destination->buffer,
                           destination->buffer + sizeof destination->buffer);
  StartReference(codec);
  return TRUE;
}

// Appends the partly filled remainder: a 600-byte datastream gets two flushes of 256 and 88 bytes
// here. It runs once for the tables and once for the image, so both end up one after the other in
// out.
void EndReference(j_compress_ptr codec) {
  auto* destination = reinterpret_cast<ReferenceDestination*>(codec->dest);
  destination->out->insert(destination->out->end(), destination->buffer,
                           destination->manager.next_output_byte);
}

struct ReferenceJob {
  jpeg_compress_struct compressor;
  DecodeErrors errors;
  ReferenceDestination destination;
};

// Only C data in this frame: errors longjmp here. rgb holds the whole image's rows.
bool CompressReference(ReferenceJob& job, const std::uint8_t* rgb, std::int32_t width,
                       std::int32_t height, std::int32_t quality) {
  job.compressor.err = jpeg_std_error(&job.errors.manager);
  job.errors.manager.error_exit = DecodeFailed;
  if (setjmp(job.errors.jump) != 0) return false;
  jpeg_create_compress(&job.compressor);
  job.destination.manager.init_destination = StartReference;
  job.destination.manager.empty_output_buffer = FlushReference;
  job.destination.manager.term_destination = EndReference;
  job.compressor.dest = &job.destination.manager;
  // jpeg_set_defaults derives the JPEG colour space from in_color_space, so the input description
  // must be set first.
  job.compressor.input_components = 3;
  job.compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&job.compressor);
  // Follows jpeg_set_defaults, which would otherwise put back its own quality. TRUE limits the
  // quantization values to 255, as baseline JPEG requires.
  jpeg_set_quality(&job.compressor, quality, TRUE);
  // Writes the tables-only datastream and marks the tables as sent. The FALSE given to
  // jpeg_start_compress respects that mark and leaves them out of the image.
  jpeg_write_tables(&job.compressor);
  job.compressor.image_width = static_cast<JDIMENSION>(width);
  job.compressor.image_height = static_cast<JDIMENSION>(height);
  jpeg_start_compress(&job.compressor, FALSE);
  while (job.compressor.next_scanline < job.compressor.image_height) {
    // JSAMPROW is not const, but the compressor only reads the row.
    JSAMPROW row = const_cast<JSAMPLE*>(rgb) +
                   static_cast<std::size_t>(job.compressor.next_scanline) * width * 3;
    jpeg_write_scanlines(&job.compressor, &row, 1);
  }
  jpeg_finish_compress(&job.compressor);
  return true;
}

Bytes ReferenceJpegData(const BitmapBuffer& buffer, std::int32_t quality) {
  Bytes rgb;
  for (std::int32_t y = 0; y < buffer.height; ++y) {
    for (std::int32_t x = 0; x < buffer.width; ++x) {
      // GetPixel hides the pixel format, palette and row padding, which makes the reference
      // independent of how the writer converts rows. Alpha is dropped.
      const PixelValue pixel = buffer.GetPixel(x, y);
      rgb.insert(rgb.end(),
                 {static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                  static_cast<std::uint8_t>(pixel.blue)});
    }
  }
  Bytes out;
  ReferenceJob job{};
  // Has to be set before compressing, since the destination callbacks append through this pointer.
  job.destination.out = &out;
  EXPECT_TRUE(CompressReference(job, rgb.data(), buffer.width, buffer.height, quality));
  jpeg_destroy_compress(&job.compressor);
  return out;
}

// ---- Writing --------------------------------------------------------------------------

struct WrittenTag {
  testing::ParsedTag tag;
  Bytes content;
  Bytes header;
};

WrittenTag WriteJpeg(const BitmapBuffer& buffer, std::int32_t quality, bool alphaAllowed,
                     const ZlibAllocator& allocator = {}) {
  testing::StreamCapture capture;
  WriteJpegBitmapTag(capture.stream(), 5, buffer, quality, alphaAllowed, allocator);
  // Writing carries on normally after the tag.
  capture.stream().WriteU16(0);
  const Bytes written = capture.Written();
  const auto tags = testing::ParseTags(written, 0);
  EXPECT_EQ(tags.size(), 2u);
  WrittenTag result;
  if (tags.size() == 2) {
    EXPECT_EQ(tags[1].code, 0u);
    result.tag = tags[0];
    result.content = testing::Content(written, tags[0]);
    result.header = Bytes(written.begin(), written.begin() + 2);
  }
  return result;
}

// Stores blue, green, red, alpha in memory order, stepping by rowBytes. At 40 x 24 no channel
// wraps: blue ends at 132, green at 83, red at 225. Larger images do wrap, as green does from x =
// 67.
void FillGradient(BitmapBuffer& buffer) {
  for (std::int32_t y = 0; y < buffer.height; ++y) {
    for (std::int32_t x = 0; x < buffer.width; ++x) {
      std::uint8_t* pixel = buffer.pixels.get() + y * buffer.rowBytes + 4 * x;
      pixel[0] = static_cast<std::uint8_t>(40 + 4 * y);   // blue
      pixel[1] = static_cast<std::uint8_t>(200 - 3 * x);  // green
      pixel[2] = static_cast<std::uint8_t>(30 + 5 * x);   // red
      pixel[3] = 0xFF;
    }
  }
}

TEST(JpegBitmapTest, OnePixelImageHasTablesAndAbbreviatedImageStreams) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 1, 1, nullptr));
  FillGradient(buffer);
  const WrittenTag written = WriteJpeg(buffer, 45, true);
  // Little-endian 0x057F is 21 * 64 + 63: the code sits in the upper ten bits, and 63 in the low
  // six means that the real length follows separately. Alpha is allowed here, but the opaque
  // pixels still give code 21.
  EXPECT_EQ(HexOf(written.header), "7F 05");
  EXPECT_EQ(written.tag.code, 21u);
  EXPECT_EQ(HexOf(Bytes(written.content.begin(), written.content.begin() + 2)), "05 00");
  std::size_t tablesEnd = 0;
  const auto tables = Markers(written.content, 2, &tablesEnd);
  EXPECT_EQ(tables.front(), 0xD8);
  EXPECT_EQ(tables.back(), 0xD9);
  EXPECT_TRUE(Has(tables, 0xDB)) << "quantization tables";
  EXPECT_TRUE(Has(tables, 0xC4)) << "Huffman tables";
  EXPECT_FALSE(Has(tables, 0xDA));
  std::size_t imageEnd = 0;
  // The second datastream has to start right where the first one ended; Markers reports a failure
  // if there is no FF there.
  const auto image = Markers(written.content, tablesEnd, &imageEnd);
  EXPECT_EQ(image.front(), 0xD8);
  EXPECT_EQ(image.back(), 0xD9);
  EXPECT_TRUE(Has(image, 0xC0)) << "baseline frame";
  EXPECT_TRUE(Has(image, 0xDA));
  EXPECT_FALSE(Has(image, 0xDB)) << "tables are not repeated";
  EXPECT_FALSE(Has(image, 0xC4));
  EXPECT_EQ(imageEnd, written.content.size());
}

// Whatever way the rows reach libjpeg, the JPEG data is what libjpeg makes of GetPixel's red,
// green and blue rows.
TEST(JpegBitmapTest, JpegDataEqualsLibjpegOnTheRgbRows) {
  Palette palette;
  palette.count = 16;
  for (std::int32_t index = 0; index < 16; ++index) {
    // The largest product, 15 * 0x0F1E2D = 0xE2C4A3, fits in 24 bits, so the alpha byte stays FF.
    palette.entries[index] = 0xFF000000u | static_cast<std::uint32_t>(index) * 0x0F1E2Du;
  }
  // Widths such as 17, 301, 33 and 19 are not multiples of eight, so the blocks at the right edge
  // are partly filled and have to be padded in the same way as in the reference.
  const struct {
    PixelFormat format;
    std::int32_t width, height, quality;
  } cases[] = {
      {PixelFormat::Argb32, 1, 1, 45},      {PixelFormat::Argb32, 17, 5, 15},
      {PixelFormat::Argb32, 301, 203, 100}, {PixelFormat::Argb32, 64, 48, 75},
      {PixelFormat::Rgb555, 33, 9, 60},     {PixelFormat::Indexed4, 19, 7, 90},
  };
  for (const auto& entry : cases) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(entry.format, entry.width, entry.height, &palette));
    // A fixed seed makes each run identical. The top four bits add 0 to 15 to a slow ramp, and
    // padding bytes are filled too, so padding that leaked into the image would show up.
    std::uint32_t noise = 99;
    for (std::size_t byte = 0; byte < buffer.PixelByteCount(); ++byte) {
      noise = noise * 1103515245u + 12345u;
      buffer.pixels[byte] = static_cast<std::uint8_t>((byte / 5) + (noise >> 28));
    }
    const WrittenTag written = WriteJpeg(buffer, entry.quality, false);
    const Bytes expected = ReferenceJpegData(buffer, entry.quality);
    // Must stop the test on a mismatch, because std::equal below reads as many bytes from the
    // content as expected holds. The extra 2 is the id in front.
    ASSERT_EQ(written.content.size(), expected.size() + 2)
        << static_cast<int>(entry.format) << " " << entry.width;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.content.begin() + 2))
        << static_cast<int>(entry.format) << " " << entry.width << "x" << entry.height;
  }
}

TEST(JpegBitmapTest, DecodesBackToThePixels) {
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 40, 24, nullptr));
  FillGradient(buffer);
  const WrittenTag written = WriteJpeg(buffer, 90, false);
  // The first two content bytes are the id, not JPEG data.
  const Bytes rgb = DecodeRgb(written.content.data() + 2, written.content.size() - 2, 40, 24);
  int worst = 0;
  for (std::int32_t y = 0; y < 24; ++y) {
    for (std::int32_t x = 0; x < 40; ++x) {
      const PixelValue pixel = buffer.GetPixel(x, y);
      const std::uint8_t* got = rgb.data() + (static_cast<std::size_t>(y) * 40 + x) * 3;
      worst = std::max({worst, std::abs(got[0] - pixel.red), std::abs(got[1] - pixel.green),
                        std::abs(got[2] - pixel.blue)});
    }
  }
  // JPEG is lossy, so a small error per channel is accepted; the smooth gradient at quality 90
  // keeps it low, while swapped channels would exceed it by far.
  EXPECT_LE(worst, 10);
}

TEST(JpegBitmapTest, AlphaVariantCarriesJpegLengthAndDeflatedAlphaPlane) {
  Palette palette;
  palette.count = 3;
  // All three entries share one colour and differ in alpha alone, so the decoded colour can be
  // checked closely while the alpha plane still varies.
  palette.entries[0] = 0xFF204060u;
  palette.entries[1] = 0x80204060u;
  palette.entries[2] = 0x00204060u;
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Indexed8, 5, 3, &palette));
  for (std::size_t byte = 0; byte < buffer.PixelByteCount(); ++byte)
    buffer.pixels[byte] = static_cast<std::uint8_t>(byte % 3);
  const WrittenTag written = WriteJpeg(buffer, 75, true);
  EXPECT_EQ(HexOf(written.header), "FF 08");
  const Bytes& content = written.content;
  // The content is a two-byte id, a four-byte little-endian JPEG length, the JPEG data, then the
  // zlib stream. Length bytes 2C 01 00 00 give 0x2C + 256 = 300.
  const std::size_t jpegLength = content[2] | (content[3] << 8) | (content[4] << 16) |
                                 (static_cast<std::size_t>(content[5]) << 24);
  ASSERT_LT(6 + jpegLength, content.size());
  std::size_t tablesEnd = 0;
  Markers(content, 6, &tablesEnd);
  std::size_t imageEnd = 0;
  Markers(content, tablesEnd, &imageEnd);
  EXPECT_EQ(imageEnd, 6 + jpegLength);
  const Bytes rgb = DecodeRgb(content.data() + 6, jpegLength, 5, 3);
  EXPECT_NEAR(rgb[0], 0x20, 6);
  EXPECT_NEAR(rgb[1], 0x40, 6);
  EXPECT_NEAR(rgb[2], 0x60, 6);
  std::size_t used = 0;
  const Bytes alpha =
      testing::Inflate(content.data() + 6 + jpegLength, content.size() - 6 - jpegLength, &used);
  // The zlib stream must fill the rest of the tag exactly.
  EXPECT_EQ(used, content.size() - 6 - jpegLength);
  // One alpha byte per pixel, row by row without padding: 15 bytes for 5 x 3. The first row has
  // indices 0 1 2 0 1 and so gives FF 80 00 FF 80.
  Bytes expected;
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 5; ++x)
      expected.push_back(static_cast<std::uint8_t>(buffer.GetPixel(x, y).alpha));
  }
  EXPECT_EQ(HexOf(alpha), HexOf(expected));
  EXPECT_EQ(expected[1], 0x80);

  const WrittenTag opaque = WriteJpeg(buffer, 75, false);
  EXPECT_EQ(HexOf(opaque.header), "7F 05") << "alpha not allowed";
}

// A fatal libjpeg error must not return into the library: the JPEG data stops where it stood,
// the tag is still closed, and writing goes on.
TEST(JpegBitmapTest, FatalLibjpegErrorStillClosesTheTag) {
  Palette translucent;
  translucent.count = 1;
  translucent.entries[0] = 0x80FFFFFFu;
  const struct {
    const char* name;
    PixelFormat format;
    std::int32_t width, height;
    const Palette* palette;
    std::uint32_t code;
  } cases[] = {
      {"wider than libjpeg allows", PixelFormat::Argb32, 70000, 1, nullptr, 21},
      {"taller than libjpeg allows", PixelFormat::Argb32, 1, 70000, nullptr, 21},
      {"alpha variant, too wide", PixelFormat::Indexed8, 70000, 1, &translucent, 35},
  };
  for (const auto& entry : cases) {
    BitmapBuffer buffer;
    ASSERT_TRUE(buffer.Init(entry.format, entry.width, entry.height, entry.palette)) << entry.name;
    // Index 0 selects the translucent entry in the palette case. Argb32 pixels get alpha 0 as
    // well, but with hasAlpha false on the next line those cases still expect code 21.
    std::memset(buffer.pixels.get(), 0, buffer.PixelByteCount());
    buffer.hasAlpha = entry.palette != nullptr;
    const WrittenTag written = WriteJpeg(buffer, 45, true);
    EXPECT_EQ(written.tag.code, entry.code) << entry.name;
    const std::size_t start = entry.code == 35 ? 6 : 2;
    std::size_t tablesEnd = 0;
    const auto tables = Markers(written.content, start, &tablesEnd);
    EXPECT_EQ(tables.back(), 0xD9) << entry.name;
    // The size is refused once the tables are out, so they are the whole JPEG data. In the alpha
    // case this also shows that no alpha plane follows.
    EXPECT_EQ(tablesEnd, written.content.size()) << entry.name << ": nothing after the tables";
    if (entry.code == 35) {
      const std::size_t jpegLength = written.content[2] | (written.content[3] << 8) |
                                     (written.content[4] << 16) |
                                     (static_cast<std::size_t>(written.content[5]) << 24);
      EXPECT_EQ(jpegLength, tablesEnd - 6) << "JPEG length counts what was written";
    }
  }
}

// No JPEG image has no pixels: a buffer without width or height gets no tag, rather than one
// whose JPEG data stops after the tables.
TEST(JpegBitmapTest, EmptyBufferWritesNoTag) {
  for (const auto& [width, height] : {std::pair{0, 2}, {2, 0}}) {
    BitmapBuffer buffer;
    // A zero dimension is accepted by Init, so it is the tag writer that has to notice that there
    // is nothing to encode.
    ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, width, height, nullptr));
    testing::StreamCapture capture;
    WriteJpegBitmapTag(capture.stream(), 5, buffer, 45, true);
    EXPECT_TRUE(capture.Written().empty()) << width << " x " << height;
  }
}

// Returning Z_NULL makes zlib's set-up fail with a memory error at its first request; with nothing
// handed out, NeverRelease has nothing to free.
voidpf NeverAllocate(voidpf, uInt, uInt) { return Z_NULL; }
void NeverRelease(voidpf, voidpf) {}

TEST(JpegBitmapTest, ZlibFailureLeavesTheAlphaPlaneOut) {
  Palette palette;
  palette.count = 1;
  palette.entries[0] = 0x10FFFFFFu;
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Indexed8, 4, 4, &palette));
  std::memset(buffer.pixels.get(), 0, buffer.PixelByteCount());
  const WrittenTag written =
      WriteJpeg(buffer, 45, true, ZlibAllocator{NeverAllocate, NeverRelease, nullptr});
  // The tag code is still the alpha one, and the JPEG length stays correct, but the content ends
  // with the JPEG data.
  EXPECT_EQ(written.tag.code, 35u);
  const std::size_t jpegLength = written.content[2] | (written.content[3] << 8) |
                                 (written.content[4] << 16) |
                                 (static_cast<std::size_t>(written.content[5]) << 24);
  EXPECT_EQ(written.content.size(), 6 + jpegLength);
}

TEST(JpegBitmapTest, MovieWriterReportsZeroAndFramesTheTag) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  BitmapBuffer buffer;
  ASSERT_TRUE(buffer.Init(PixelFormat::Argb32, 300, 200, nullptr));
  FillGradient(buffer);
  EXPECT_EQ(writer.WriteJpegBitmap(1, buffer, 100, true), 0);
  // Adds the second tag that the count below expects; a wrong length in the bitmap tag would upset
  // that count.
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
  const auto tags = testing::ParseTags(log->bytes, 0);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].code, 21u);
  const Bytes content = testing::Content(log->bytes, tags[0]);
  // The returned pixels are ignored: DecodeRgb itself checks that both datastreams decode and that
  // the size is 300 x 200.
  DecodeRgb(content.data() + 2, content.size() - 2, 300, 200);
}

}  // namespace
}  // namespace zelta
