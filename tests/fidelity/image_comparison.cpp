/*
 * Measures and pictures how far two RGBA images differ, one pixel at a time. CompareImages and
 * DifferenceImage both walk the larger width and height of the two images and ask ErrorAt about
 * each position, so the figures and the picture agree on which pixels miss the tolerance. ErrorAt
 * reads both images through PixelOf, which answers none beyond an image's edge. Nothing is kept
 * between calls.
 */
#include "tests/fidelity/image_comparison.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zelta::fidelity {
namespace {

constexpr int kChannels = 4;
constexpr int kMissing = 255;

// The pixel's four channels, or none outside the image.
std::optional<const std::uint8_t*> PixelOf(const Rgba8Image& image, std::int32_t x, std::int32_t y) {
  if (x >= image.width || y >= image.height) return std::nullopt;
  return image.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                static_cast<std::size_t>(x)) * kChannels;
}

struct PixelError {
  int largest = 0;  // the worst channel
  int sum = 0;      // over the channels
};

// Alpha counts like a colour channel. The largest error decides whether a pixel agrees, while the
// sum feeds the mean; a pixel missing from either image gives 255 and 1020.
PixelError ErrorAt(const Rgba8Image& first, const Rgba8Image& second, std::int32_t x, std::int32_t y) {
  const auto a = PixelOf(first, x, y);
  const auto b = PixelOf(second, x, y);
  if (!a || !b) return {kMissing, kMissing * kChannels};
  PixelError error;
  for (int c = 0; c < kChannels; ++c) {
    const int d = std::abs(int{(*a)[c]} - int{(*b)[c]});
    error.largest = std::max(error.largest, d);
    error.sum += d;
  }
  return error;
}

}  // namespace

Comparison CompareImages(const Rgba8Image& first, const Rgba8Image& second, int tolerance) {
  Comparison result;
  result.sameSize = first.width == second.width && first.height == second.height;
  const std::int32_t width = std::max(first.width, second.width);
  const std::int32_t height = std::max(first.height, second.height);
  const double count = static_cast<double>(width) * static_cast<double>(height);
  // Nothing to compare counts as full agreement, and returning here avoids dividing by zero below.
  if (count == 0.0) {
    result.shareWithin = 1.0;
    return result;
  }
  std::int64_t within = 0;
  // At up to 1020 per pixel, a 32-bit sum could overflow after about 2.1 million pixels.
  std::int64_t errorSum = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const PixelError error = ErrorAt(first, second, x, y);
      if (error.largest <= tolerance) ++within;
      errorSum += error.sum;
    }
  }
  result.shareWithin = static_cast<double>(within) / count;
  // A 2 x 2 image against an equal one of 2 x 3 has two missing pixels of six: 2 * 1020 / (6 * 4)
  // = 85.
  result.meanError = static_cast<double>(errorSum) / (count * kChannels);
  return result;
}

Rgba8Image DifferenceImage(const Rgba8Image& first, const Rgba8Image& second, int tolerance) {
  Rgba8Image difference;
  difference.width = std::max(first.width, second.width);
  difference.height = std::max(first.height, second.height);
  difference.pixels.resize(static_cast<std::size_t>(difference.width) *
                           static_cast<std::size_t>(difference.height) * kChannels);
  std::uint8_t* out = difference.pixels.data();
  for (std::int32_t y = 0; y < difference.height; ++y) {
    for (std::int32_t x = 0; x < difference.width; ++x, out += kChannels) {
      const PixelError error = ErrorAt(first, second, x, y);
      if (error.largest <= tolerance) {
        const auto a = PixelOf(first, x, y);
        for (int c = 0; c < 3; ++c) {
          // The first image can lack a pixel here only if the tolerance is 255 or more; it is then
          // drawn white.
          const int value = a ? (*a)[c] : 255;
          out[c] = static_cast<std::uint8_t>(255 - (255 - value) / 4);
        }
      } else {
        // From a light red at the tolerance to full red at the largest error.
        const int fade = 192 - 192 * (error.largest - tolerance) / std::max(1, 255 - tolerance);
        // With tolerance 8, an error of 100 gives 192 - 192 * 92 / 247 = 121 for green and blue,
        // and an error of 255 gives 0.
        out[0] = 255;
        out[1] = static_cast<std::uint8_t>(fade);
        out[2] = static_cast<std::uint8_t>(fade);
      }
      out[3] = 255;
    }
  }
  return difference;
}

}  // namespace zelta::fidelity
