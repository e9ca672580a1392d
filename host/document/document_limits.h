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
// Text art: bytes of characters (UTF-8) over all runs of one text object, its runs, and the
// characters and runs of a whole document (a copy counts again).
inline constexpr std::size_t kMaxTextBytes = 65535;
inline constexpr std::size_t kMaxTextRuns = 1024;
inline constexpr std::size_t kMaxTextBytesPerDocument = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxTextRunsPerDocument = 1000000;
// Glyph outlines text art carries: glyphs over all runs of one text object, and contours of
// one glyph (their segments count with the document's, a contour at most a path's).
inline constexpr std::size_t kMaxTextGlyphs = 65535;
inline constexpr std::size_t kMaxGlyphContours = 1024;
inline constexpr double kMinFontSize = 0.1;
inline constexpr double kMaxFontSize = 10000.0;
// Gradient meshes: patches along either axis, vertices of one mesh ((columns + 1) x
// (rows + 1), room for a mesh of 1000 x 1000 points), and vertices of a whole document, so
// that a mesh and its copy fit.
inline constexpr std::int32_t kMaxMeshPatches = 65535;
inline constexpr std::size_t kMaxMeshVertices = 1u << 20;
inline constexpr std::size_t kMaxMeshVerticesPerDocument = 1u << 21;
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
