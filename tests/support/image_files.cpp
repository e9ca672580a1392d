/*
 * Builds test images in memory and writes byte vectors to disk. The JPEG and PNG encoders pass the
 * caller's pixels to libjpeg and libpng, which append to a memory buffer rather than a file.
 * PngWithoutRows does without libpng and joins its chunks by hand through PutChunk and PutU32, so
 * its header can claim a size that the data does not back up. No state is kept between calls.
 */
#include "tests/support/image_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <zlib.h>

extern "C" {
#include <jpeglib.h>
}

#if defined(ZELTA_TEST_PNG)
#include <png.h>
#endif

namespace zelta::testing {
namespace {

// Most significant byte first, as PNG stores lengths, sizes and checksums: 400 (0x190) is appended
// as 00 00 01 90.
void PutU32(FileBytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts the data alone, while the CRC covers the type and the data, so the two
// are joined before the checksum is taken. The type must have four characters.
void PutChunk(FileBytes& out, const char* type, const FileBytes& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  FileBytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutU32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

}  // namespace

// The samples must hold width x height x components bytes, as rows are read from them without
// padding.
FileBytes EncodeJpeg(const JpegImage& image) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  // Starting from null and zero makes libjpeg allocate the buffer and enlarge it as needed. It
  // belongs to this function afterwards and is released with free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = static_cast<JDIMENSION>(image.width);
  compressor.image_height = static_cast<JDIMENSION>(image.height);
  compressor.input_components = image.components;
  compressor.in_color_space = image.components == 1 ? JCS_GRAYSCALE : image.components == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on the input colour space, so that is set first. They also reset the
  // quality and the Adobe marker, so both overrides have to follow.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, image.quality, TRUE);
  if (image.components == 4) compressor.write_Adobe_marker = image.adobeMarker ? TRUE : FALSE;
  jpeg_start_compress(&compressor, TRUE);
  const std::size_t rowSize = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.components);
  while (compressor.next_scanline < compressor.image_height) {
    // libjpeg's row type is not const, though compression only reads the samples. Each write moves
    // next_scanline on by one, which ends the loop.
    JSAMPROW row = const_cast<JSAMPLE*>(image.samples.data() + compressor.next_scanline * rowSize);
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  // Pointer and size are final only after jpeg_finish_compress has flushed the last bytes.
  FileBytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

#if defined(ZELTA_TEST_PNG)
FileBytes EncodePng(const PngImage& image) {
  struct Output {
    FileBytes bytes;
  } output;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where the write structure is released
  // and the error becomes an exception.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test image");
  }
  // The flush callback is empty but must be given: for a null one libpng uses its own, which takes
  // the pointer for a FILE.
  png_set_write_fn(
      png, &output,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto* out = static_cast<Output*>(png_get_io_ptr(p));
        out->bytes.insert(out->bytes.end(), data, data + length);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               image.bitDepth, image.colorType, image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // An incomplete triple at the end is dropped: seven bytes give two colours.
  for (std::size_t i = 0; i + 2 < image.palette.size(); i += 3)
    palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_color_16 transparentColor{};
  if (!image.transparency.empty()) {
    // A palette image takes a list of alphas, one per entry from the first on. Other types take a
    // single transparent colour, which needs one value for grey and three for RGB.
    if (image.colorType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, image.transparency.data(), static_cast<int>(image.transparency.size()), nullptr);
    } else {
      if (image.colorType == PNG_COLOR_TYPE_GRAY) {
        transparentColor.gray = image.transparency[0];
      } else {
        transparentColor.red = image.transparency[0];
        transparentColor.green = image.transparency[1];
        transparentColor.blue = image.transparency[2];
      }
      png_set_tRNS(png, info, nullptr, 0, &transparentColor);
    }
  }
  png_write_info(png, info);
  // libpng works out the packed row length from the header set above: ten pixels of 1-bit grey
  // take two bytes.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rows;
  for (int y = 0; y < image.height; ++y)
    rows.push_back(const_cast<png_bytep>(image.rows.data() + static_cast<std::size_t>(y) * rowBytes));
  // Given all row pointers at once, libpng runs the seven Adam7 passes itself when the image is
  // interlaced.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return output.bytes;
}
#endif

FileBytes PngWithoutRows(std::uint32_t width, std::uint32_t height) {
  FileBytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  FileBytes header;
  PutU32(header, width);
  PutU32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  PutChunk(out, "IHDR", header);
  // Sixteen bytes are ample, as the zlib stream of empty input takes eight. compress2 sets size to
  // the length used, and the resize cuts off the rest.
  FileBytes empty(16);
  uLongf size = static_cast<uLongf>(empty.size());
  compress2(empty.data(), &size, nullptr, 0, 9);  // a zlib stream of nothing
  empty.resize(size);
  PutChunk(out, "IDAT", empty);
  PutChunk(out, "IEND", {});
  return out;
}

void WriteFile(const std::filesystem::path& file, const FileBytes& bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened is caught here too, since writing to a failed stream leaves it
  // failed.
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace zelta::testing
