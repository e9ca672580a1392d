#pragma once
// Limits of a document, shared by the file loader and the operations that grow a document,
// so that whatever the host holds can be written out and loaded again.
#include <cstddef>
#include <cstdint>

namespace zelta::host {

// Page coordinates (points), also the range the plug-in accepts.
inline constexpr double kMaxCoordinate = 800000.0;
// Art objects in one document, over all layers and nesting levels.
inline constexpr std::size_t kMaxArtObjects = 100000;
// Levels of art: an object on a layer is at level 1, a child of it at level 2, ...
inline constexpr int kMaxArtNesting = 64;
// Segment counts are 16-bit.
inline constexpr std::size_t kMaxSegmentsPerPath = 32767;
// Segments over all paths of a document.
inline constexpr std::size_t kMaxSegmentsPerDocument = 2000000;
inline constexpr std::size_t kMaxLayers = 1000;
inline constexpr std::size_t kMaxGradients = 10000;
inline constexpr std::size_t kMaxCustomColors = 10000;
inline constexpr std::size_t kMaxPatterns = 10000;
inline constexpr std::size_t kMaxGradientStops = 1024;
// Bytes of a name (layer, art, gradient, custom colour, pattern), UTF-8.
inline constexpr std::size_t kMaxNameBytes = 255;
// Bytes of a document file.
inline constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;
// Depth of nested JSON arrays and objects; deeper text is refused before it is parsed.
inline constexpr int kMaxJsonNesting = 160;

inline constexpr double kMaxStrokeWidth = 10000.0;
inline constexpr double kMaxArtboardSize = 800000.0;
inline constexpr double kMinArtboardSize = 1.0;
inline constexpr double kMaxOutputResolution = 100000.0;
inline constexpr double kMaxGradientAngle = 360.0;  // degrees, either sense
inline constexpr double kMaxGradientLength = 1600000.0;
inline constexpr double kMaxMatrixFactor = 1000.0;  // a, b, c, d of a gradient matrix

}  // namespace zelta::host
