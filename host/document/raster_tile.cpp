/*
 * Copies a rectangle and a range of channels from a raster image into a caller's tile. Everything
 * about the request is validated before the first byte is written, so a refused call leaves the
 * tile unchanged. The copy then goes row by row, either as whole blocks when the layouts agree or
 * channel by channel through the tile's interleave table.
 */
#include "host/document/raster_tile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr int kInterleaveSlots = 16;

// Picks out the grey sample of the grey kinds, which is inverted on delivery; the alpha of
// kGreyAlpha is channel 1 and is not.
bool IsGreyChannel(RasterColors colors, int channel) {
  return channel == 0 && (colors == RasterColors::kBitmap || colors == RasterColors::kGrey ||
                          colors == RasterColors::kGreyAlpha);
}

bool Within(std::int64_t low, std::int64_t value, std::int64_t high) {
  return low <= value && value <= high;
}

}  // namespace

HostError CopyRasterTile(const RasterImage& image, const platform::RasterSlice& art,
                         const platform::RasterTile& tile, const platform::RasterSlice& work) {
  const platform::IntegerRect& box = art.bounds;
  // The nested ranges also reject a box whose sides are reversed; an empty box passes.
  if (!Within(0, box.left, box.right) || !Within(box.left, box.right, image.width) ||
      !Within(0, box.top, box.bottom) || !Within(box.top, box.bottom, image.height))
    return platform::kBadParameterError;
  const int channels = ChannelCount(image.colors);
  if (art.front < 0 || art.front >= channels || art.back <= art.front)
    return platform::kBadParameterError;
  // A back beyond the image's channels is cut off, not refused: front 1 and back 4 on a 3-channel
  // image deliver 2 channels.
  const int delivered = std::min(art.back, channels) - art.front;

  const std::int64_t columns = std::int64_t{box.right} - box.left;
  const std::int64_t rows = std::int64_t{box.bottom} - box.top;
  const platform::IntegerRect& place = work.bounds;
  const platform::IntegerRect& held = tile.bounds;
  // Sizes must match exactly, as nothing is scaled.
  if (std::int64_t{place.right} - place.left != columns || std::int64_t{place.bottom} - place.top != rows)
    return platform::kBadParameterError;
  if (place.left < held.left || place.right > held.right || place.top < held.top ||
      place.bottom > held.bottom)
    return platform::kBadParameterError;
  // Keeps the reads of channelInterleave and the writes to offsets within 16 slots.
  if (work.front < 0 || work.front + delivered > kInterleaveSlots) return platform::kBadParameterError;
  if (tile.data == nullptr || tile.colBytes < 1 || tile.planeBytes != 0)
    return platform::kBadParameterError;
  if (std::int64_t{tile.rowBytes} < std::int64_t{tile.colBytes} * (std::int64_t{held.right} - held.left))
    return platform::kBadParameterError;
  int offsets[kInterleaveSlots];
  // Each offset must fall inside one tile pixel, or a write would spill into its neighbour.
  for (int k = 0; k < delivered; ++k) {
    offsets[k] = tile.channelInterleave[work.front + k];
    if (offsets[k] < 0 || offsets[k] >= tile.colBytes) return platform::kBadParameterError;
  }
  // Comes after the checks, so an empty request with bad parameters still fails.
  if (columns == 0 || rows == 0) return platform::kNoError;

  auto* out = static_cast<std::uint8_t*>(tile.data);
  // Samples are addressed as one byte per channel, even for a bitmap.
  const std::size_t pixelBytes = static_cast<std::size_t>(channels);
  // Whole pixels in their own order: row by row as they are.
  bool plainCopy = delivered == channels && art.front == 0 && tile.colBytes == channels &&
                   !IsGreyChannel(image.colors, 0);
  for (int k = 0; k < delivered; ++k) plainCopy = plainCopy && offsets[k] == k;
  for (std::int64_t y = 0; y < rows; ++y) {
    const std::uint8_t* source = image.Row(static_cast<std::int32_t>(box.top + y)) +
                                 static_cast<std::size_t>(box.left) * pixelBytes;
    // The tile's data begins at its own bounds, not at 0: with held.left 10, place.left 12 and 4
    // bytes per pixel, writing starts 8 bytes into the row.
    std::uint8_t* target = out + (std::int64_t{place.top} - held.top + y) * tile.rowBytes +
                           (std::int64_t{place.left} - held.left) * tile.colBytes;
    if (plainCopy) {
      std::memcpy(target, source, static_cast<std::size_t>(columns) * pixelBytes);
      continue;
    }
    for (std::int64_t x = 0; x < columns; ++x, source += pixelBytes, target += tile.colBytes) {
      for (int k = 0; k < delivered; ++k) {
        const int channel = art.front + k;
        const std::uint8_t value = source[channel];
        // Grey 0 is delivered as 255. Tile bytes that no offset names keep their contents.
        target[offsets[k]] = IsGreyChannel(image.colors, channel) ? static_cast<std::uint8_t>(255 - value) : value;
      }
    }
  }
  return platform::kNoError;
}

}  // namespace zelta::host
