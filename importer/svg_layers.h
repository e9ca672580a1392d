#pragma once
// The layers an SVG's top level gives. Each group directly under the root <svg> (Inkscape's
// layers among them) is a layer, and so is each run of drawing elements between groups; a
// file without a top-level group is drawn whole onto one layer. librsvg holds no tree to ask,
// so the file is read with libxml2, and where librsvg needs a handle on a layer that the file
// does not give (an id), a copy of the file gets one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta::importer {

struct SvgLayer {
  std::string name;
  bool visible = true;
  std::string id;  // the element librsvg draws as the layer
};

struct SvgLayerPlan {
  // Lowest first. Empty: the whole document is one layer (no top-level group, or a file
  // libxml2 cannot read, which librsvg then judges).
  std::vector<SvgLayer> layers;
  // The SVG to draw when the layers needed changes: ids given to elements without a usable
  // one, runs of drawing elements wrapped in a group, hidden groups shown. Absent: the file
  // as it is.
  std::optional<std::string> altered;
};

SvgLayerPlan PlanSvgLayers(std::string_view svg);

}  // namespace zelta::importer
