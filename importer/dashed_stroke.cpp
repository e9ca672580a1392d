#include "importer/dashed_stroke.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zelta::importer {
namespace {

// A line (its control points on it) or a cubic curve of the path.
struct Piece {
  std::array<fz_point, 4> points;
  bool curve = false;
};

struct Subpath {
  std::vector<Piece> pieces;
  bool closed = false;
};

struct Collector {
  std::vector<Subpath> subpaths;
  fz_point start{0, 0};
  fz_point current{0, 0};
  bool open = false;

  void Begin(fz_point at) {
    subpaths.emplace_back();
    start = current = at;
    open = true;
  }
  void Append(Piece piece) {
    if (!open) Begin(current);  // drawing on after a close starts at the closed subpath's start
    subpaths.back().pieces.push_back(piece);
    current = piece.points[3];
  }
};

Collector& Of(void* argument) { return *static_cast<Collector*>(argument); }

Piece Line(fz_point a, fz_point b) { return {{a, a, b, b}, false}; }

void MoveTo(fz_context*, void* argument, float x, float y) { Of(argument).Begin(fz_make_point(x, y)); }

void LineTo(fz_context*, void* argument, float x, float y) {
  Collector& collector = Of(argument);
  collector.Append(Line(collector.current, fz_make_point(x, y)));
}

void CurveTo(fz_context*, void* argument, float x1, float y1, float x2, float y2, float x3, float y3) {
  Collector& collector = Of(argument);
  collector.Append({{collector.current, fz_make_point(x1, y1), fz_make_point(x2, y2), fz_make_point(x3, y3)}, true});
}

void ClosePath(fz_context*, void* argument) {
  Collector& collector = Of(argument);
  if (!collector.open) return;
  // The closing line is stroked (and dashed) even where it has no length.
  collector.subpaths.back().pieces.push_back(Line(collector.current, collector.start));
  collector.subpaths.back().closed = true;
  collector.current = collector.start;
  collector.open = false;
}

const fz_path_walker kWalker = {MoveTo, LineTo, CurveTo, ClosePath, nullptr, nullptr, nullptr, nullptr};

fz_point Lerp(fz_point a, fz_point b, double t) {
  return fz_make_point(static_cast<float>(a.x + t * (b.x - a.x)), static_cast<float>(a.y + t * (b.y - a.y)));
}

double Distance(fz_point a, fz_point b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

fz_point CurvePoint(const Piece& piece, double t) {
  const auto& p = piece.points;
  const fz_point a = Lerp(p[0], p[1], t), b = Lerp(p[1], p[2], t), c = Lerp(p[2], p[3], t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// The part of the piece between parameters t0 and t1 (de Casteljau twice).
Piece Part(const Piece& piece, double t0, double t1) {
  if (!piece.curve) return Line(Lerp(piece.points[0], piece.points[3], t0), Lerp(piece.points[0], piece.points[3], t1));
  const auto split = [](const std::array<fz_point, 4>& p, double t, bool keepFirst) {
    const fz_point a = Lerp(p[0], p[1], t), b = Lerp(p[1], p[2], t), c = Lerp(p[2], p[3], t);
    const fz_point d = Lerp(a, b, t), e = Lerp(b, c, t), f = Lerp(d, e, t);
    return keepFirst ? std::array<fz_point, 4>{p[0], a, d, f} : std::array<fz_point, 4>{f, e, c, p[3]};
  };
  std::array<fz_point, 4> points = split(piece.points, t1, true);
  if (t1 > 0.0) points = split(points, t0 / t1, false);
  return {points, true};
}

// A piece's length along its parameter: a line's exactly, a curve's by chords.
class Measure {
 public:
  explicit Measure(const Piece& piece) {
    lengths_.push_back(0.0);
    if (!piece.curve) {
      lengths_.push_back(Distance(piece.points[0], piece.points[3]));
      return;
    }
    fz_point previous = piece.points[0];
    for (int step = 1; step <= kChords; ++step) {
      const fz_point next = CurvePoint(piece, static_cast<double>(step) / kChords);
      lengths_.push_back(lengths_.back() + Distance(previous, next));
      previous = next;
    }
  }
  double Length() const { return lengths_.back(); }
  // The parameter where the length along the piece reaches s.
  double At(double s) const {
    if (s <= 0.0) return 0.0;
    if (s >= Length()) return 1.0;
    std::size_t step = 1;
    while (lengths_[step] < s) ++step;
    const double share = (s - lengths_[step - 1]) / (lengths_[step] - lengths_[step - 1]);
    return (static_cast<double>(step - 1) + share) / static_cast<double>(lengths_.size() - 1);
  }

 private:
  static constexpr int kChords = 64;
  std::vector<double> lengths_;
};

// Where the pattern stands: the entry in force, what is left of it, and whether it is on.
class DashWalk {
 public:
  explicit DashWalk(const fz_stroke_state& stroke) : stroke_(stroke) {
    // An odd number of entries repeats with on and off swapped: the period is twice the sum.
    double period = 0.0;
    for (int i = 0; i < stroke.dash_len; ++i) period += stroke.dash_list[i];
    if (stroke.dash_len % 2 != 0) period *= 2.0;
    double phase = std::fmod(static_cast<double>(stroke.dash_phase), period);
    if (phase < 0.0) phase += period;
    left_ = stroke.dash_list[0];
    while (phase >= left_ && steps_ < 2 * static_cast<std::size_t>(stroke.dash_len)) {
      phase -= left_;
      Next();
    }
    left_ -= phase;
  }
  bool On() const { return on_; }
  double Left() const { return left_; }
  void Use(double length) { left_ -= length; }
  void Next() {
    index_ = (index_ + 1) % stroke_.dash_len;
    on_ = !on_;
    left_ = stroke_.dash_list[index_];
    ++steps_;
  }
  // Entries gone through so far.
  std::size_t Steps() const { return steps_; }

 private:
  const fz_stroke_state& stroke_;
  int index_ = 0;
  bool on_ = true;
  double left_ = 0.0;
  std::size_t steps_ = 0;
};

using Dash = std::vector<Piece>;

struct SubpathDashes {
  std::vector<Dash> dashes;
  bool whole = false;  // a closed subpath the pattern never leaves
};

// The dashes of one subpath, at most room of them, the pattern switching at most switches
// times (what is left of it is given back); none beyond either.
std::optional<SubpathDashes> DashSubpath(const Subpath& subpath, const fz_stroke_state& stroke, std::size_t room,
                                         std::size_t& switches) {
  DashWalk walk(stroke);
  const bool onAtStart = walk.On();
  bool inDash = false;
  SubpathDashes result;
  std::vector<Dash>& found = result.dashes;
  for (const Piece& piece : subpath.pieces) {
    const Measure measure(piece);
    const double length = measure.Length();
    double at = 0.0;
    while (true) {
      // Entries of no length switch at once (a dash of no length draws nothing without caps).
      while (walk.Left() <= 0.0) {
        walk.Next();
        inDash = false;
      }
      if (walk.Steps() > switches) return std::nullopt;
      const double take = std::min(walk.Left(), length - at);
      if (walk.On()) {
        if (!inDash) {
          found.emplace_back();
          inDash = true;
        }
        found.back().push_back(Part(piece, measure.At(at), measure.At(at + take)));
      }
      walk.Use(take);
      at += take;
      if (!(at < length)) break;
    }
  }
  if (found.size() > room) return std::nullopt;
  switches -= walk.Steps();
  if (subpath.closed && onAtStart && inDash) {
    if (found.size() == 1 && walk.Steps() == DashWalk(stroke).Steps()) {
      result.whole = true;
    } else if (found.size() > 1) {
      // The last dash runs on through the start into the first.
      found.back().insert(found.back().end(), found.front().begin(), found.front().end());
      found.erase(found.begin());
    }
  }
  return result;
}

}  // namespace

bool HasDashes(const fz_stroke_state& stroke) {
  if (stroke.dash_len <= 0 || stroke.dash_len > static_cast<int>(std::size(stroke.dash_list))) return false;
  double sum = 0.0;
  for (int i = 0; i < stroke.dash_len; ++i) {
    const float entry = stroke.dash_list[i];
    if (!std::isfinite(entry) || entry < 0.0f) return false;
    sum += entry;
  }
  return sum > 0.0 && std::isfinite(stroke.dash_phase);
}

fz_path* DashedPath(fz_context* context, const fz_path* path, const fz_stroke_state& stroke, std::size_t maxPieces) {
  Collector collector;
  fz_walk_path(context, path, &kWalker, &collector);
  std::vector<Dash> dashes;
  std::vector<bool> closed;
  // Gaps and entries of no length switch the pattern without a dash: bounded as well.
  std::size_t switches = 4 * maxPieces + 64;
  for (const Subpath& subpath : collector.subpaths) {
    auto found = DashSubpath(subpath, stroke, maxPieces - std::min(maxPieces, dashes.size()), switches);
    if (!found) return nullptr;
    for (Dash& dash : found->dashes) {
      dashes.push_back(std::move(dash));
      closed.push_back(found->whole);
    }
  }
  fz_path* dashed = fz_new_path(context);
  fz_try(context) {
    for (std::size_t index = 0; index < dashes.size(); ++index) {
      const Dash& dash = dashes[index];
      fz_moveto(context, dashed, dash.front().points[0].x, dash.front().points[0].y);
      // A whole closed subpath ends with its closing line, which closing it draws.
      const std::size_t count = closed[index] ? dash.size() - 1 : dash.size();
      for (std::size_t piece = 0; piece < count; ++piece) {
        const auto& p = dash[piece].points;
        if (dash[piece].curve) {
          fz_curveto(context, dashed, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        } else {
          fz_lineto(context, dashed, p[3].x, p[3].y);
        }
      }
      if (closed[index]) fz_closepath(context, dashed);
    }
  }
  fz_catch(context) {
    fz_drop_path(context, dashed);
    fz_rethrow(context);
  }
  return dashed;
}

}  // namespace zelta::importer
