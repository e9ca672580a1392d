#pragma once
// Limits of the pixels a document may hold, checked against an image's header before any
// pixel memory is taken, so that a small file cannot make the host decode a huge image.
#include <cstdint>
#include <optional>
#include <string>

namespace zelta::host {

// Pixels along either side of an image. Above the 65535 a bitmap character can hold, so
// that the plug-in's refusal of such rasters can be seen.
inline constexpr std::int32_t kMaxImageSide = 100000;
// Pixels of one image (32 Mi: a 24-megapixel photo fits).
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 25;
// Pixels of all raster art of a document together.
inline constexpr std::uint64_t kMaxDocumentPixels = std::uint64_t{1} << 26;
// Bytes of an image file; it is read whole before it is decoded.
inline constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t{64} << 20;

// The reason an image of this size may not be held when documentPixelsLeft pixels remain in
// the document's budget, or none when it may.
std::optional<std::string> ImageSizeProblem(std::int64_t width, std::int64_t height,
                                            std::uint64_t documentPixelsLeft);

}  // namespace zelta::host
