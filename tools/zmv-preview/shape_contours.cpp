/*
 * Picks out the edges of a shape that bound one fill, bound the whole filled area or carry one
 * line style, and joins them into contours. The two fill functions turn each edge the way its side
 * requires and hand the segments to a pool, which gives each one out once, matching ends to
 * starts. Lines bypass the pool: they keep the file's order and direction.
 */
#include "tools/zmv-preview/shape_contours.h"

#include <map>
#include <utility>

namespace zelta::preview {

namespace {

ContourSegment Forward(const zmv::Edge& edge) {
  return ContourSegment{edge.from, edge.control, edge.to, edge.form == zmv::EdgeForm::Curved};
}

// Swapping the ends is enough, because a curve with a single control point traces the same path
// either way.
ContourSegment Reversed(const zmv::Edge& edge) {
  return ContourSegment{edge.to, edge.control, edge.from, edge.form == zmv::EdgeForm::Curved};
}

using PointKey = std::pair<std::int64_t, std::int64_t>;

PointKey KeyOf(const zmv::Point& point) { return {point.x, point.y}; }

// Segments waiting to be chained, found by their start point.
struct SegmentPool {
  struct Starts {
    // Ascending, since MakePool adds them in file order.
    std::vector<std::size_t> indices;
    std::size_t cursor = 0;  // the entries before it are all used
  };
  std::vector<ContourSegment> segments;
  std::vector<bool> used;
  std::map<PointKey, Starts> starts;
};

SegmentPool MakePool(std::vector<ContourSegment> segments) {
  SegmentPool pool;
  pool.segments = std::move(segments);
  pool.used.assign(pool.segments.size(), false);
  for (std::size_t i = 0; i < pool.segments.size(); ++i) {
    pool.starts[KeyOf(pool.segments[i].from)].indices.push_back(i);
  }
  return pool;
}

// The unused segment after `previous` in file order if it starts at `point`, else any
// unused segment starting there; the pool's size when there is none.
std::size_t NextFrom(SegmentPool& pool, std::size_t previous, const zmv::Point& point) {
  // Tried first so that, where several segments start at one point, the walk stays on the path the
  // file drew.
  const std::size_t following = previous + 1;
  if (following < pool.segments.size() && !pool.used[following] &&
      pool.segments[following].from == point) {
    return following;
  }
  const auto found = pool.starts.find(KeyOf(point));
  if (found == pool.starts.end()) return pool.segments.size();
  SegmentPool::Starts& starts = found->second;
  // Segments also get used without passing through here, so the cursor catches up now: with
  // indices {0, 4} and 0 used, it moves to 1 and 4 is returned. Used segments are never released,
  // so it need not go back.
  while (starts.cursor < starts.indices.size() && pool.used[starts.indices[starts.cursor]]) {
    ++starts.cursor;
  }
  return starts.cursor < starts.indices.size() ? starts.indices[starts.cursor]
                                               : pool.segments.size();
}

std::vector<Contour> ChainIntoContours(std::vector<ContourSegment> segments) {
  SegmentPool pool = MakePool(std::move(segments));
  const std::size_t count = pool.segments.size();
  std::vector<Contour> contours;
  for (std::size_t first = 0; first < count; ++first) {
    if (pool.used[first]) continue;
    Contour contour;
    const zmv::Point start = pool.segments[first].from;
    std::size_t current = first;
    while (current < count) {
      // Marked before the search for the next segment, so that none is taken twice and the walk
      // must end.
      pool.used[current] = true;
      contour.segments.push_back(pool.segments[current]);
      const zmv::Point end = pool.segments[current].to;
      // Closes at the first return to the start, so a figure of eight begun at its crossing gives
      // two contours.
      if (end == start) {
        contour.closed = true;
        break;
      }
      current = NextFrom(pool, current, end);
    }
    contours.push_back(std::move(contour));
  }
  return contours;
}

}  // namespace

std::vector<Contour> FillContours(const zmv::ShapeDefinition& shape, std::uint32_t fillIndex) {
  std::vector<ContourSegment> segments;
  // Index 0 means no fill; without this, edges with an empty side would be gathered as a boundary.
  if (fillIndex == 0) return {};
  for (const zmv::Edge& edge : shape.edges) {
    if (edge.fill0 == fillIndex) segments.push_back(Forward(edge));
    if (edge.fill1 == fillIndex) segments.push_back(Reversed(edge));
  }
  return ChainIntoContours(std::move(segments));
}

std::vector<Contour> FilledAreaContours(const zmv::ShapeDefinition& shape) {
  // An edge between two different fills bounds neither side of the union; one between a
  // fill and nothing does.
  std::vector<ContourSegment> segments;
  for (const zmv::Edge& edge : shape.edges) {
    const bool left = edge.fill0 != 0;
    const bool right = edge.fill1 != 0;
    // Fills (2, 0) go forward, (0, 3) reversed, and (2, 3) is left out.
    if (left && !right) segments.push_back(Forward(edge));
    if (right && !left) segments.push_back(Reversed(edge));
  }
  return ChainIntoContours(std::move(segments));
}

std::vector<Contour> LineContours(const zmv::ShapeDefinition& shape, std::uint32_t lineIndex) {
  std::vector<Contour> contours;
  if (lineIndex == 0) return contours;
  for (const zmv::Edge& edge : shape.edges) {
    if (edge.line != lineIndex) continue;
    // Edges of other line styles in between do not break a run, only a gap between end and start
    // does. A new contour gets its first segment at once, so back() and front() here and below
    // always have one to read.
    if (contours.empty() || contours.back().segments.back().to != edge.from) {
      contours.emplace_back();
    }
    contours.back().segments.push_back(Forward(edge));
  }
  for (Contour& contour : contours) {
    // Compares only the two extremes; a run that passes through its start midway is not split
    // there.
    contour.closed = contour.segments.back().to == contour.segments.front().from;
  }
  return contours;
}

}  // namespace zelta::preview
