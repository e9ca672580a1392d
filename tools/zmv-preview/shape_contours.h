#pragma once
// The outlines of a shape's fills and lines, in the shape's own twips.
//
// Fill rule. Every edge carries a fill style on each of its two sides (fill style 0 and
// fill style 1, index 0 meaning none). The area of fill style f is bounded by the edges
// that carry f on either side: those with f as fill style 0 are taken as they run, those
// with f as fill style 1 reversed, so that f lies on the same side of all of them, and
// an edge with f on both sides is taken twice (once each way) and cancels out. The edges
// are then chained head to tail into contours, preferring the order of the file, and the
// area is filled with the even-odd rule. The exporter puts every fill on fill style 0 of
// closed sub-paths, so a compound path's holes come out as holes whatever their
// direction; for shapes drawn with both sides the chaining rebuilds each area's
// boundary and even-odd gives the same picture as the two-sided model.
#include <cstdint>
#include <vector>

#include "tools/zmv-dump/movie_model.h"

namespace zelta::preview {

struct ContourSegment {
  zmv::Point from;
  zmv::Point control;  // curved segments only
  zmv::Point to;
  bool curved = false;
};

struct Contour {
  std::vector<ContourSegment> segments;
  bool closed = false;  // the last segment ends where the first begins
};

// The contours bounding fill style fillIndex (1-based).
std::vector<Contour> FillContours(const zmv::ShapeDefinition& shape, std::uint32_t fillIndex);

// The contours bounding everything the shape fills, whatever the style: the area a
// clipping shape lets through. Edges between two filled areas cancel out.
std::vector<Contour> FilledAreaContours(const zmv::ShapeDefinition& shape);

// The runs of edges drawn with line style lineIndex (1-based), in file order; a run ends
// where the next such edge does not start at the previous one's end.
std::vector<Contour> LineContours(const zmv::ShapeDefinition& shape, std::uint32_t lineIndex);

}  // namespace zelta::preview
