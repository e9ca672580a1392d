#pragma once
// Raster conversion run directly in this process over the stand-in host: a document is
// opened, the plug-in's suite slots are filled from the host, and RasterToBitmapShape writes
// one raster into a movie of its own (header, white background, the conversion, one frame,
// the end), which the independent reader reads back with its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/core/host_session.h"
#include "platform/host_types.h"
#include "plugin/options/export_settings.h"
#include "plugin/vector/geometry_types.h"
#include "tools/zmv-dump/movie_model.h"

namespace zelta::testing {

inline constexpr std::int32_t kArtboardSide = 200;  // points

// The movie's frame: the artboard, origin as the driver puts it for "Preserve artboard".
inline constexpr std::int32_t kOriginX = 0;
inline constexpr std::int32_t kOriginY = kArtboardSide * 20;

struct ConversionRun {
  std::int32_t characterId = 0;
  std::int32_t depth = 16384;
  std::int32_t clipDepth = 0;
  std::int32_t originX = kOriginX;
  std::int32_t originY = kOriginY;
  // The faultAt-th host call of the conversion (from 1) answers faultCode; 0: none.
  std::uint64_t faultAt = 0;
  platform::HostError faultCode = 0;
};

struct Converted {
  platform::HostError result = 0;
  std::int32_t characterId = 0;
  std::int32_t depth = 0;
  std::vector<std::uint8_t> bytes;  // the whole movie
  zmv::Movie movie;
  std::uint64_t hostCalls = 0;       // made by the conversion
  std::string faultedOperation;      // "suite/operation", empty when no fault fired
};

// A document of one layer holding `art` (JSON text of art objects), 200 x 200 points.
std::string DocumentWith(const std::string& art);
// Settings as a zero-filled record with lossless or JPEG bitmaps.
ExportSettings LosslessSettings();
ExportSettings JpegSettings(std::int32_t quality);

class RasterConversionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the document (relative image files: from folder); fails the test when refused.
  void Open(const std::string& documentText, const std::filesystem::path& folder = {});
  platform::ArtHandle Named(const std::string& name);
  // Converts the named raster as the walk would: its bounds read first.
  Converted Convert(const std::string& name, const ExportSettings& settings, const ConversionRun& run = {});

  static host::HostSession& Session() { return host::HostSession::Instance(); }

 private:
  std::filesystem::path scratch_;
};

// The movie's bytes without any conversion: what "nothing written" compares with.
std::vector<std::uint8_t> EmptyMovie();

// Decoded RGBA pixels of the only bitmap, as "#RRGGBBAA" per pixel, separated by spaces.
std::string PixelsOf(const zmv::Movie& movie);

}  // namespace zelta::testing
