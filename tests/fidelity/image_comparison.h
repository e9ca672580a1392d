#pragma once
// How far two images of the same scene agree: the share of pixels whose every channel lies
// within a tolerance, the mean error per channel, and an image that shows where they differ.
// Plain pixels in, figures out: no drawing library involved.
#include <cstdint>
#include <vector>

namespace zelta::fidelity {

// 8-bit RGBA, straight alpha, rows from the top.
struct Rgba8Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

struct Comparison {
  bool sameSize = true;
  double shareWithin = 0.0;  // 0 to 1
  double meanError = 0.0;    // levels per channel, 0 to 255
};

// Images of different sizes are compared over the larger extent; a pixel only one of them
// has counts as differing by 255 in every channel.
Comparison CompareImages(const Rgba8Image& first, const Rgba8Image& second, int tolerance);

// Over the larger extent: pixels within the tolerance as a faint copy of the first image (so
// the scene stays recognisable), the others in red, the deeper the larger their error.
Rgba8Image DifferenceImage(const Rgba8Image& first, const Rgba8Image& second, int tolerance);

}  // namespace zelta::fidelity
