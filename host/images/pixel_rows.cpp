/*
 * Converts one row of channel bytes from hex text and back. The reader stores bytes as it goes, so
 * out may be partly filled when a reason is returned.
 */
#include "host/images/pixel_rows.h"

namespace zelta::host {
namespace {

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

}  // namespace

std::string ParseHexRow(std::string_view text, RasterColors colors, std::int32_t width,
                        std::uint8_t* out) {
  const std::size_t expected =
      width < 1 ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(ChannelCount(colors));
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const int high = HexValue(text[i]);
    // A lone last digit gets -1 as its partner: "ff0" fails at byte 2. A space inside a pair fails
    // in the same way.
    const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    if (high < 0 || low < 0)
      return "byte " + std::to_string(count + 1) + " is not two hex digits";
    // Tested before the store, so a surplus pair stops here and nothing is written past the
    // expected bytes of out.
    if (count == expected)
      return "more than the " + std::to_string(expected) + " bytes of " + std::to_string(width) +
             " " + std::string(RasterColorsName(colors)) + " pixels";
    const auto value = static_cast<std::uint8_t>(high * 16 + low);
    if (colors == RasterColors::kBitmap && value != 0 && value != 255)
      return "byte " + std::to_string(count + 1) + " of a bitmap row is neither 00 nor ff";
    out[count++] = value;
    i += 2;
  }
  if (count != expected)
    return std::to_string(count) + " bytes where " + std::to_string(width) + " " +
           std::string(RasterColorsName(colors)) + " pixels need " + std::to_string(expected);
  return {};
}

std::string HexRow(const std::uint8_t* samples, RasterColors colors, std::int32_t width) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const int channels = ChannelCount(colors);
  std::string text;
  if (width < 1) return text;
  // Room for two digits per channel and a space per pixel, one more than needed because the first
  // pixel has no space: two rgb pixels reserve 14 for 13 characters.
  text.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(2 * channels + 1));
  for (std::int32_t x = 0; x < width; ++x) {
    if (x > 0) text += ' ';
    for (int c = 0; c < channels; ++c, ++samples) {
      text += kDigits[*samples >> 4];
      text += kDigits[*samples & 15];
    }
  }
  return text;
}

}  // namespace zelta::host
