#pragma once
// What a comparison of a movie's preview with its document's image must reach.
#include <string>

namespace zelta::fidelity {

struct Threshold {
  int tolerance = 8;            // levels per channel a pixel may differ by and still agree
  double minShare = 0.99;       // share of pixels that must agree
  double maxMeanError = 1.5;    // levels per channel, over the whole image
  std::string reason;           // why a threshold is looser than plain vector art's
};

// Plain vector art at 1 pixel per point: the movie approximates curves by quadratics in whole
// twips, and the two sides anti-alias their edges each in their own way; nothing else may differ.
inline Threshold VectorArt() { return {}; }

// Raster art stored as JPEG: block artefacts and chroma loss move many pixels by more than 8
// levels but few by more than 32, so the share is counted at 32 levels. An image moved by a
// few points or mirrored leaves far more pixels beyond that (misplaced_image_test.cpp).
inline Threshold JpegRaster() {
  return {32, 0.98, 3.0, "JPEG-compressed raster art: block artefacts and chroma subsampling"};
}

}  // namespace zelta::fidelity
