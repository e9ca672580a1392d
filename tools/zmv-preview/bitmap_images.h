#pragma once
// The movie's decoded bitmaps as premultiplied Cairo images.
#include <cstdint>
#include <map>
#include <string>

#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/cairo_handles.h"

namespace zelta::preview {

// Cairo's limit on the sides of an image.
inline constexpr std::uint32_t kCairoMaxSide = 32767;

// Pixels of the decoded bitmap (RGBA rows) as a premultiplied ARGB32 image; null with a
// message when the bitmap has no decoded pixels or Cairo cannot hold it.
SurfaceHandle BitmapSurface(const zmv::Bitmap& bitmap, std::string& problem);

// Bitmaps by character id, each turned into an image when first needed.
struct BitmapImages {
  struct Image {
    SurfaceHandle surface;
    std::string problem;  // why there is no surface
  };
  const zmv::Movie* movie = nullptr;
  std::map<std::uint16_t, Image> images;
};

// Null with a message when the id names no usable bitmap; the first definition of an id
// counts.
cairo_surface_t* FindBitmapImage(BitmapImages& bitmaps, std::uint16_t id, std::string& problem);

}  // namespace zelta::preview
