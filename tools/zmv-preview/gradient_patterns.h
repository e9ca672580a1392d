#pragma once
// Cairo sources for gradient fills.
//
// The gradient square runs from -16384 to 16384 on both axes; a linear gradient goes
// along its x axis, a radial one outwards from its centre to radius 16384. The fill's
// matrix takes the square into shape space, and beyond the ends the end colours
// continue. Stops sit at ratio / 255 (stops out of order are sorted by ratio; the first
// and last stops carry on before and after).
//
// Cairo hands gradients to pixman in 16.16 fixed point, which fails (drawing nothing, or
// putting the whole drawing into an error state) once the image lies far out in the
// gradient's coordinates. So a linear gradient is given to Cairo by its two end points
// in image pixels, placed next to the image; a radial one in a square scaled so that the
// image stays within +-1024 units of its centre. Where the whole image shows one colour
// of the gradient (it lies beyond an end, the gradient is far below a pixel, or the
// image spans less than 1/1024 of it), that colour is used plainly. A gradient without
// stops draws nothing; one whose matrix is singular (the square squeezed onto a line)
// takes its last stop's colour.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-preview/affine.h"
#include "tools/zmv-preview/cairo_handles.h"

namespace zelta::preview {

struct ImageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The gradient's colour at t (0 at its start, 1 at its end), as Cairo interpolates it;
// stops must not be empty.
zmv::Colour ColourAt(const std::vector<zmv::GradientStop>& stops, double t);

// Where a linear gradient of image pixels runs from its start (t = 0) to its end
// (t = 1), given the map from image pixels to the gradient's unit square (-1..1).
struct LinearAxis {
  DevicePoint start;
  DevicePoint end;
};
// The axis nearest to `near`; none when pixelsToUnit ignores position (no gradient).
std::optional<LinearAxis> LinearAxisNear(const Affine& pixelsToUnit, const DevicePoint& near);

// Nearest and farthest distance from the unit square's centre of the image's pixels.
struct RadialReach {
  double nearest = 0.0;
  double farthest = 0.0;
};
RadialReach RadialReachOf(const Affine& pixelsToUnit, const ImageSize& image);

// The source for a gradient fill drawn through shapeToPixels onto an image of this size;
// null when it draws nothing.
PatternHandle GradientPattern(const zmv::FillStyle& fill, const Affine& shapeToPixels,
                              const ImageSize& image);

PatternHandle SolidPattern(const zmv::Colour& colour);

}  // namespace zelta::preview
