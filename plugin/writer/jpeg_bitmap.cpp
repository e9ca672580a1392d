#include "plugin/writer/jpeg_bitmap.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include "plugin/writer/jpeg_destination.h"
#include "plugin/writer/jpeg_error_manager.h"
#include "plugin/writer/jpeg_library.h"
#include "plugin/writer/tag_codes.h"

namespace zelta {
namespace {

// Plain C data only: everything libjpeg touches lives here, outside the frame it jumps into.
struct JpegJob {
  jpeg_compress_struct compressor;
  SilentJpegErrors errors;
  JpegDestination destination;
};

// Argb32 pixels are blue, green, red, alpha in memory: where libjpeg takes such rows itself
// (libjpeg-turbo's extended input spaces), they go in as they are. Its conversion gives the same
// bytes as red, green, blue rows built first, without a pass over the whole image.
bool TakesPixelsDirectly(const BitmapBuffer& buffer) {
#if defined(JCS_EXTENSIONS)
  return buffer.format == PixelFormat::Argb32 && buffer.pixels != nullptr && buffer.width > 0 &&
         buffer.height > 0 &&
         static_cast<std::int64_t>(buffer.rowBytes) >= 4 * static_cast<std::int64_t>(buffer.width);
#else
  (void)buffer;
  return false;
#endif
}

// Runs the whole compression. A fatal error longjmps back to the setjmp below, so this frame
// holds no object with a destructor and reads nothing of its own after the jump.
bool CompressRgbImage(JpegJob& job, TagStream& stream, const BitmapBuffer& buffer,
                      std::int32_t quality) {
  job.compressor.err = InitSilentJpegErrors(job.errors);
  if (setjmp(job.errors.fatal) != 0) return false;
  const bool direct = TakesPixelsDirectly(buffer);
  jpeg_create_compress(&job.compressor);
  AttachJpegDestination(job.compressor, job.destination, stream);
#if defined(JCS_EXTENSIONS)
  job.compressor.input_components = direct ? 4 : 3;
  job.compressor.in_color_space = direct ? JCS_EXT_BGRX : JCS_RGB;
#else
  job.compressor.input_components = 3;
  job.compressor.in_color_space = JCS_RGB;
#endif
  jpeg_set_defaults(&job.compressor);
  jpeg_set_quality(&job.compressor, quality, TRUE);
  jpeg_write_tables(&job.compressor);

  job.compressor.image_width = static_cast<JDIMENSION>(buffer.width);
  job.compressor.image_height = static_cast<JDIMENSION>(buffer.height);
  jpeg_start_compress(&job.compressor, FALSE);
  if (direct) {
    while (job.compressor.next_scanline < job.compressor.image_height) {
      // libjpeg only reads its input rows.
      JSAMPROW row = const_cast<JSAMPLE*>(buffer.pixels.get() +
                                          static_cast<std::size_t>(job.compressor.next_scanline) *
                                              static_cast<std::size_t>(buffer.rowBytes));
      jpeg_write_scanlines(&job.compressor, &row, 1);
    }
  } else {
    // From libjpeg's own pool: freed by jpeg_destroy_compress even after a fatal error.
    JSAMPARRAY row =
        (*job.compressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&job.compressor),
                                            JPOOL_IMAGE, job.compressor.image_width * 3, 1);
    while (job.compressor.next_scanline < job.compressor.image_height) {
      buffer.ReadRgbRow(static_cast<std::int32_t>(job.compressor.next_scanline), row[0]);
      jpeg_write_scanlines(&job.compressor, row, 1);
    }
  }
  jpeg_finish_compress(&job.compressor);
  return true;
}

void WriteAlphaPlane(TagStream& stream, const BitmapBuffer& buffer,
                     const ZlibAllocator& allocator) {
  if (buffer.width < 1 || buffer.height < 1) return;
  const auto count =
      static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height);
  if (count / static_cast<std::size_t>(buffer.width) != static_cast<std::size_t>(buffer.height))
    return;
  std::unique_ptr<std::uint8_t[]> alpha(new (std::nothrow) std::uint8_t[count]);
  if (alpha == nullptr) return;  // the plane is left out
  std::uint8_t* next = alpha.get();
  for (std::int32_t y = 0; y < buffer.height; ++y) {
    for (std::int32_t x = 0; x < buffer.width; ++x) {
      *next++ = static_cast<std::uint8_t>(buffer.GetPixel(x, y).alpha);
    }
  }
  DeflateWhole(stream, alpha.get(), count, allocator);
}

}  // namespace

void WriteJpegBitmapTag(TagStream& stream, std::int32_t id, const BitmapBuffer& buffer,
                        std::int32_t quality, bool alphaAllowed, const ZlibAllocator& allocator) {
  // A JPEG image has at least one pixel: a tag for an empty buffer could only be corrupt.
  if (buffer.width < 1 || buffer.height < 1) return;
  const bool alpha = buffer.hasAlpha && alphaAllowed;
  stream.BeginTag(alpha ? TagJpegBitmapAlpha : TagJpegBitmap, kLongTag);
  stream.WriteU16(static_cast<std::uint32_t>(id));
  std::int32_t lengthPosition = 0;
  if (alpha) {
    lengthPosition = stream.Position();
    stream.WriteU32(0);
  }

  // Zeroed, so that destroying is safe however early a fatal error struck.
  JpegJob job{};
  const bool compressed = CompressRgbImage(job, stream, buffer, quality);
  jpeg_destroy_compress(&job.compressor);

  if (alpha) {
    const std::int32_t end = stream.Position();
    stream.SeekTo(lengthPosition);
    stream.WriteU32(static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(lengthPosition) -
                    4u);
    stream.SeekTo(end);
    if (compressed) WriteAlphaPlane(stream, buffer, allocator);
  }
  stream.EndTag();
}

}  // namespace zelta
