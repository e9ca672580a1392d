#pragma once
// Decodes the lossless bitmap tags (codes 20, 36) and the JPEG bitmap tags (21, 35)
// into sizes, palette and RGBA pixels.
#include <cstdint>

#include "tools/zmv-dump/diagnostics.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-dump/parse_options.h"
#include "tools/zmv-dump/record_reader.h"

namespace zelta::zmv {

inline constexpr std::uint8_t kLastPixelFormat = 5;

// Row bytes of a lossless bitmap row, padding included; 0 for unknown formats.
std::uint32_t LosslessRowBytes(std::uint8_t format, std::uint32_t width);

// 5-bit channel of an Rgb555 pixel to 8 bits: 0 stays 0, v becomes 8v + 7.
std::uint8_t ExpandFiveBits(std::uint32_t value);

// Both fill `bitmap` as far as they get and throw FormatError where they cannot go on.
// Tags without alpha decode as opaque: their alpha bytes, if any, are not shown.
void DecodeLosslessBitmap(RecordReader& reader, std::uint16_t code, const ParseOptions& options,
                          Diagnostics& diagnostics, Bitmap& bitmap);
void DecodeJpegBitmap(RecordReader& reader, std::uint16_t code, const ParseOptions& options,
                      Diagnostics& diagnostics, Bitmap& bitmap);

}  // namespace zelta::zmv
