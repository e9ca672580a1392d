#include "plugin/raster/raster_to_bitmap_shape.h"

#include <cstring>

#include "platform/error_codes.h"
#include "platform/raster_types.h"
#include "plugin/export/progress_values.h"
#include "plugin/export/wait_cursor.h"
#include "plugin/raster/raster_memory.h"
#include "plugin/raster/raster_pixels.h"
#include "plugin/raster/raster_placement.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/vector/path_to_shape.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

constexpr const char* kProgressText = "Processing raster object...";
// Bytes of the row buffer beyond four per pixel.
constexpr std::size_t kRowSlack = 128;

std::int64_t RecordWidth(const platform::RasterRecord& record) {
  return std::int64_t{record.bounds.right} - record.bounds.left;
}

std::int64_t RecordHeight(const platform::RasterRecord& record) {
  return std::int64_t{record.bounds.bottom} - record.bounds.top;
}

// A bitmap tag says its width and height in 16 bits: a larger raster cannot be written.
bool FitsBitmapTag(const platform::RasterRecord& record) {
  return RecordWidth(record) <= kMaxBitmapSide && RecordHeight(record) <= kMaxBitmapSide;
}

// The sizes derived from a raster record that fits a bitmap tag.
struct RasterSize {
  std::int32_t width = 1;   // raised to 1
  std::int32_t height = 1;  // raised to 1
  bool hasPixels = false;   // the record names at least one pixel
  HostPixelLayout layout{};
};

RasterSize SizeOf(const platform::RasterRecord& record) {
  RasterSize size;
  size.hasPixels = RecordWidth(record) > 0 && RecordHeight(record) > 0;
  size.width = RecordWidth(record) < 1 ? 1 : static_cast<std::int32_t>(RecordWidth(record));
  size.height = RecordHeight(record) < 1 ? 1 : static_cast<std::int32_t>(RecordHeight(record));
  size.layout.colorKind = record.colorSpace;
  size.layout.hasExtraChannel = record.bitsPerPixel > 24;
  size.layout.bytesPerPixel = size.layout.hasExtraChannel ? 4 : 3;
  return size;
}

bool AreBoundsInRange(const platform::HostRect& bounds) {
  return IsCoordinateInRange(bounds.left) && IsCoordinateInRange(bounds.top) &&
         IsCoordinateInRange(bounds.right) && IsCoordinateInRange(bounds.bottom);
}

void ConvertThroughHost(std::int32_t space, const float* values, float* rgb, const void* context) {
  const auto* conversion = static_cast<const platform::ColorConversionSuite*>(context);
  platform::HostBool inGamut = 0;
  // As for paint, the conversion's result and gamut flag are not used.
  conversion->ConvertSampleColor(space, values, platform::kColorSpaceRgb, rgb, &inGamut);
}

RgbConversion HostRgbConversion() {
  const platform::ColorConversionSuite* conversion = ColorConversionSuite();
  if (conversion == nullptr) return PlainRgbConversion();
  return {ConvertThroughHost, conversion};
}

// Asks the host for row r of the raster into the row buffer. The row bytes announced are
// what the buffer holds for the row, bytesPerPixel per pixel: the host delivers 8-bit
// channels whatever the raster's own depth, so a count from its bits per pixel would fall
// short of them.
HostError ReadRow(platform::ArtHandle art, const platform::RasterRecord& record,
                  const RasterSize& size, std::int32_t r, std::uint8_t* rowBuffer) {
  platform::RasterSlice source{};
  source.bounds = {record.bounds.left, record.bounds.top + r, record.bounds.right,
                   record.bounds.top + r + 1};
  source.front = 0;
  source.back = size.layout.hasExtraChannel ? 4 : 3;
  platform::RasterTile tile{};
  tile.data = rowBuffer;
  tile.bounds = source.bounds;
  tile.rowBytes = size.layout.bytesPerPixel * size.width;
  tile.colBytes = size.layout.bytesPerPixel;
  tile.planeBytes = 0;
  for (std::int16_t channel = 0; channel < 16; ++channel) tile.channelInterleave[channel] = channel;
  platform::RasterSlice destination = source;
  destination.back = 3;
  return RasterSuite()->GetRasterTile(art, &source, &tile, &destination);
}

void ReportRowProgress(std::int32_t r, std::int32_t height) {
  if (const platform::UserSuite* user = UserSuite())
    user->UpdateProgress(ProgressValue(r, height), ProgressMaximum(height));
  SetWaitCursor();
}

// What the host answered, from the raster record to the last row; nothing is written until
// all of it has been had.
struct HostAnswers {
  platform::RasterRecord record{};
  platform::HostRect bounds{};
  platform::HostMatrix placedMatrix{};
};

HostError ReadGeometry(platform::ArtHandle art, const platform::HostRect& artBounds,
                       HostAnswers& answers) {
  const platform::RasterSuite* rasters = RasterSuite();
  HostError error = rasters->GetRasterInfo(art, &answers.record);
  platform::HostMatrix matrix{};
  if (error == kNoError) error = rasters->GetRasterMatrix(art, &matrix);
  if (error != kNoError) return error;
  if (!FitsBitmapTag(answers.record)) return kBitmapSizeError;

  // A rotated raster is measured turned upright; the placement turns it back.
  const float rotation = UnrotatingRadians(DecomposeRasterMatrix(matrix, 1.0).angle);
  answers.bounds = artBounds;
  if (rotation != 0.0f) {
    platform::HostMatrix held{};
    platform::HostRect upright{};
    error = rasters->GetRasterMatrix(art, &held);
    if (error == kNoError) error = rasters->SetRasterMatrix(art, &held);
    if (error == kNoError) error = ArtSuite()->GetArtRotatedBounds(art, rotation, 0, &upright);
    if (error == kNoError) error = rasters->SetRasterMatrix(art, &held);
    if (error != kNoError) return error;
    answers.bounds = upright;
  }
  if (!AreBoundsInRange(answers.bounds)) return kCoordinateRangeError;

  platform::HostRect box{};
  platform::HostMatrix again{};
  error = rasters->GetRasterBoundingBox(art, &box);
  if (error == kNoError) error = rasters->GetRasterMatrix(art, &again);
  return error;
}

HostError ReadPixels(platform::ArtHandle art, const platform::RasterRecord& record,
                     const RasterSize& size, std::uint8_t* rowBuffer, BitmapBuffer& buffer) {
  const RgbConversion conversion = HostRgbConversion();
  for (std::int32_t r = 0; r < size.height; ++r) {
    // A record without pixels leaves the one pixel as the cleared row buffer has it.
    if (size.hasPixels) {
      if (HostError error = ReadRow(art, record, size, r, rowBuffer)) return error;
    }
    ConvertRasterRow(rowBuffer, size.width, size.layout, conversion,
                     buffer.pixels.get() + static_cast<std::size_t>(r) * static_cast<std::size_t>(buffer.rowBytes));
    ReportRowProgress(r, size.height);
  }
  return kNoError;
}

StyleTable BitmapStyles(std::int32_t bitmapId, const FixedMatrix& fillMatrix) {
  StyleTable table;
  table.fillCount = 2;
  table.fills[0].kind = SolidFill;
  table.fills[0].colour = Rgba{255, 0, 0, 255};
  table.fills[1].kind = BitmapFill;
  table.fills[1].bitmapId = bitmapId;
  table.fills[1].bitmapVariant = 1;
  table.fills[1].bitmapMatrix = fillMatrix;
  table.lineCount = 1;
  table.lines[0].colour = Rgba{0, 0, 0, 255};
  table.lines[0].width = 1;
  return table;
}

// The bitmap, then the rectangle filled with it, placed at the next depth.
void WriteBitmapShape(MovieWriter& writer, const ExportSettings& settings, const HostAnswers& answers,
                      const RasterSize& size, BitmapBuffer& buffer, std::int32_t bitmapId,
                      std::int32_t shapeId, std::int32_t depth, std::int32_t clipDepth,
                      std::int32_t originX, std::int32_t originY) {
  if (settings.bitmapCompression == Lossless) {
    writer.WriteLosslessBitmap(bitmapId, buffer, size.layout.hasExtraChannel);
  } else {
    writer.WriteJpegBitmap(bitmapId, buffer, settings.jpegQuality, size.layout.hasExtraChannel);
  }
  std::int32_t writerStatus = writer.WriteShapeMarker();

  const MovieRect rectangle = ShapeBoundsInTwips(answers.bounds, originX, originY);
  const RasterAxes twips = DecomposeRasterMatrix(answers.placedMatrix, 20.0);
  const FixedMatrix fill = BitmapFillMatrix(twips, rectangle, IsMirrored(answers.placedMatrix));
  const FixedMatrix placement = RasterPlacementMatrix(twips.angle, originX, originY);
  const StyleTable styles = BitmapStyles(bitmapId, fill);

  if (writerStatus == 0) writerStatus = writer.BeginShapeDefinition(shapeId, rectangle, styles);
  if (writerStatus == 0) writerStatus = writer.BeginShapeRecords(2, 1, true);
  const platform::HostRect& b = answers.bounds;
  StraightEdge(writer, 0, 2, b.left, b.top, b.right, b.top, originX, originY, false);
  StraightEdge(writer, 0, 2, b.right, b.top, b.right, b.bottom, originX, originY, false);
  StraightEdge(writer, 0, 2, b.right, b.bottom, b.left, b.bottom, originX, originY, false);
  StraightEdge(writer, 0, 2, b.left, b.bottom, b.left, b.top, originX, originY, true);
  writer.EndSubPath(true);
  if (writerStatus == 0) writer.Place(shapeId, depth, clipDepth, &placement);
}

}  // namespace

HostError RasterToBitmapShape(platform::ArtHandle art, MovieWriter& writer,
                              const ExportSettings& settings, std::int32_t& characterId,
                              std::int32_t& depth, std::int32_t clipDepth,
                              const platform::HostRect& artBounds, std::int32_t originX,
                              std::int32_t originY) {
  if (RasterSuite() == nullptr || ArtSuite() == nullptr) return kNoError;
  HostAnswers answers;
  if (HostError error = ReadGeometry(art, artBounds, answers)) return error;
  const RasterSize size = SizeOf(answers.record);
  if (const platform::UserSuite* user = UserSuite()) user->SetProgressText(kProgressText);

  RasterMemory memory;
  HostError error = kNoError;
  {
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4 + kRowSlack;
    PixelMemory rowBuffer = memory.Allocate(rowBytes);
    BitmapBuffer buffer;
    if (rowBuffer == nullptr ||
        !buffer.Init(PixelFormat::Argb32, size.width, size.height, nullptr, memory.allocator)) {
      error = platform::kOutOfMemoryError;
    } else {
      std::memset(rowBuffer.get(), 0, rowBytes);
      error = ReadPixels(art, answers.record, size, rowBuffer.get(), buffer);
      if (error == kNoError) error = RasterSuite()->GetRasterMatrix(art, &answers.placedMatrix);
      // Both characters and the depth are taken only once nothing can stop the writing.
      if (error == kNoError) error = TakeCharacterAndDepth(characterId, depth, 2);
      if (error == kNoError) {
        WriteBitmapShape(writer, settings, answers, size, buffer, characterId - 1, characterId, depth,
                         clipDepth, originX, originY);
      }
    }
    buffer.Release();
  }
  SetWaitCursor();
  // A refusal of the host's (to allocate, or to take a block back) is its own code.
  if (memory.error != kNoError && (error == kNoError || error == platform::kOutOfMemoryError))
    error = memory.error;
  return error;
}

}  // namespace zelta
