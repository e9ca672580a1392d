// Movies must come out byte for byte the same from every build: the native one links
// Debian's libjpeg62-turbo (with SIMD) and zlib, the Windows one a static libjpeg-turbo
// built from the same release without SIMD and the mingw zlib. Each build compresses the
// same pictures the way the bitmap writer does and must arrive at the same digests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <zlib.h>

namespace {

struct Picture {
  std::uint32_t width;
  std::uint32_t height;
  std::vector<std::uint8_t> rgb;
};

// Smooth gradients with a pseudo-random texture on top: exercises the colour conversion,
// the chroma downsampling at odd edges, the DCT, quantisation and the Huffman coder.
Picture MakePicture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
  Picture picture{width, height, {}};
  picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t state = seed;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const std::uint32_t noise = (state >> 24) & 0x3Fu;
      picture.rgb.push_back(static_cast<std::uint8_t>((x * 255u / width + noise) & 0xFFu));
      picture.rgb.push_back(static_cast<std::uint8_t>((y * 255u / height + noise / 2u) & 0xFFu));
      picture.rgb.push_back(static_cast<std::uint8_t>(((x + y) * 4u) & 0xFFu));
    }
  }
  return picture;
}

struct VectorDestination {
  jpeg_destination_mgr manager{};
  std::uint8_t buffer[512]{};
  std::vector<std::uint8_t>* output = nullptr;
};

void InitDestination(j_compress_ptr compressor) {
  auto* destination = reinterpret_cast<VectorDestination*>(compressor->dest);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
}

boolean EmptyOutputBuffer(j_compress_ptr compressor) {
  auto* destination = reinterpret_cast<VectorDestination*>(compressor->dest);
  destination->output->insert(destination->output->end(), destination->buffer,
                              destination->buffer + sizeof destination->buffer);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
  return TRUE;
}

void TermDestination(j_compress_ptr compressor) {
  auto* destination = reinterpret_cast<VectorDestination*>(compressor->dest);
  const std::size_t used = sizeof destination->buffer - destination->manager.free_in_buffer;
  destination->output->insert(destination->output->end(), destination->buffer,
                              destination->buffer + used);
}

// Tables-only datastream followed by the abbreviated image datastream, as in a JPEG
// bitmap tag.
std::vector<std::uint8_t> CompressJpeg(const Picture& picture, int quality) {
  std::vector<std::uint8_t> output;
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);

  VectorDestination destination;
  destination.output = &output;
  destination.manager.init_destination = InitDestination;
  destination.manager.empty_output_buffer = EmptyOutputBuffer;
  destination.manager.term_destination = TermDestination;
  compressor.dest = &destination.manager;

  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality, TRUE);
  jpeg_write_tables(&compressor);

  compressor.image_width = picture.width;
  compressor.image_height = picture.height;
  jpeg_start_compress(&compressor, FALSE);
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * 3;
  std::vector<std::uint8_t> row(row_bytes);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    const std::uint8_t* source = picture.rgb.data() + y * row_bytes;
    row.assign(source, source + row_bytes);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return output;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& input) {
  uLongf size = compressBound(static_cast<uLong>(input.size()));
  std::vector<std::uint8_t> output(size);
  const int result = compress2(output.data(), &size, input.data(), static_cast<uLong>(input.size()), 9);
  EXPECT_EQ(result, Z_OK);
  output.resize(size);
  return output;
}

std::uint32_t Crc(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

struct Expected {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t seed;
  int quality;  // JPEG quality; deflate always runs at level 9
  std::size_t size;
  std::uint32_t crc;
};

// Digests of the native build (Debian's libjpeg62-turbo 2.1.5 with SIMD, zlib 1.2.13).
constexpr Expected kJpegCases[] = {
    {1, 1, 1, 15, 635, 0x700164AEu},
    {1, 1, 1, 45, 636, 0x6DE31EF5u},
    {1, 1, 1, 75, 636, 0xC16D3E96u},
    {1, 1, 1, 100, 639, 0xA7DD509Bu},
    {67, 43, 7, 15, 963, 0xEDFA3825u},
    {67, 43, 7, 45, 1419, 0x0053DF8Cu},
    {67, 43, 7, 75, 2007, 0xA9937C3Eu},
    {67, 43, 7, 100, 5977, 0x9FFBDB1Cu},
    {256, 192, 11, 15, 4184, 0xE33A4928u},
    {256, 192, 11, 45, 9953, 0xA3D7EF4Cu},
    {256, 192, 11, 75, 17548, 0x5BC34B56u},
    {256, 192, 11, 100, 70497, 0xFC7B3414u},
};
constexpr Expected kDeflateCases[] = {
    {1, 1, 1, 9, 11, 0x04F34660u},
    {67, 43, 7, 9, 8503, 0x56088AFEu},
    {256, 192, 11, 9, 138853, 0x095731BBu},
};

TEST(CompressionReproducibility, JpegDataMatchesTheNativeBuild) {
  for (const Expected& expected : kJpegCases) {
    const Picture picture = MakePicture(expected.width, expected.height, expected.seed);
    const std::vector<std::uint8_t> jpeg = CompressJpeg(picture, expected.quality);
    EXPECT_EQ(jpeg.size(), expected.size)
        << expected.width << "x" << expected.height << " quality " << expected.quality;
    EXPECT_EQ(Crc(jpeg), expected.crc)
        << expected.width << "x" << expected.height << " quality " << expected.quality;
  }
}

TEST(CompressionReproducibility, DeflateStreamMatchesTheNativeBuild) {
  for (const Expected& expected : kDeflateCases) {
    const Picture picture = MakePicture(expected.width, expected.height, expected.seed);
    const std::vector<std::uint8_t> deflated = Deflate(picture.rgb);
    EXPECT_EQ(deflated.size(), expected.size) << expected.width << "x" << expected.height;
    EXPECT_EQ(Crc(deflated), expected.crc) << expected.width << "x" << expected.height;
  }
}

}  // namespace
