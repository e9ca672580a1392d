#pragma once
// Image files made for the tests: JPEG through libjpeg (every build), PNG through libpng
// (where the host reads PNG). Each returns the whole file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zelta::testing {

using FileBytes = std::vector<std::uint8_t>;

struct JpegImage {
  int width = 0;
  int height = 0;
  int components = 3;           // 1 grey, 3 RGB, 4 CMYK
  bool adobeMarker = false;     // CMYK: written with an Adobe segment (libjpeg's default)
  int quality = 100;
  std::vector<std::uint8_t> samples;  // rows top first, components interleaved
};
FileBytes EncodeJpeg(const JpegImage& image);

#if defined(ZELTA_TEST_PNG)
struct PngImage {
  int width = 0;
  int height = 0;
  int colorType = 0;  // libpng's PNG_COLOR_TYPE_...
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> palette;        // RGB triples
  std::vector<std::uint8_t> transparency;   // tRNS: palette alphas, or one grey / RGB value
  std::vector<std::uint8_t> rows;           // packed rows as PNG stores them, top first
};
FileBytes EncodePng(const PngImage& image);
#endif

// A PNG whose header claims width x height (8-bit RGB) and whose image data holds no row.
FileBytes PngWithoutRows(std::uint32_t width, std::uint32_t height);

void WriteFile(const std::filesystem::path& file, const FileBytes& bytes);

}  // namespace zelta::testing
