#pragma once
// Gradient stops from a sampled colour function: the fewest samples to keep as stops so that
// straight interpolation between neighbouring stops stays within a tolerance of every sample.
#include <cstddef>
#include <vector>

namespace zelta::importer {

struct ColorSample {
  double position = 0.0;          // along the ramp, increasing from sample to sample
  std::vector<float> components;  // the same count in every sample
};

// Indices of the samples to keep, first and last always among them (one index for a single
// sample, none for none). Among all choices of samples it keeps the fewest (a shortest path
// over the samples); every component of every sample lies within tolerance of the line
// between the kept samples around it.
std::vector<std::size_t> FewestStops(const std::vector<ColorSample>& samples, float tolerance);

}  // namespace zelta::importer
