#pragma once
// MuPDF paths into host path geometry: one PathGeometry per subpath, the transform applied,
// in page coordinates.
#include <array>
#include <optional>
#include <vector>

#include <mupdf/fitz.h>

#include "host/document/art.h"
#include "importer/page_space.h"

namespace zelta::importer {

// None when a point lands beyond the host's coordinate limits or is not finite, or a subpath
// has more segments than a host path holds. Subpaths of a single point are dropped.
std::optional<std::vector<host::PathGeometry>> SubpathsOf(fz_context* context, const fz_path* path,
                                                          fz_matrix ctm, const PageSpace& space);

// The subpaths as one closed path that fills the same area under the non-zero rule (and
// under even-odd): each subpath is closed and joined to the next by a straight bridge that
// the path runs along once in each direction, so the bridges add no winding. A host clipping
// path is one path, clipping non-zero.
host::PathGeometry JoinedSubpaths(const std::vector<host::PathGeometry>& subpaths);

// The contours of one filled shape (a glyph) turned, all together, to run counterclockwise
// (y up) when their enclosed areas add up negative. Filled non-zero, contours of several
// shapes so turned add their windings instead of cancelling where they overlap, so together
// they fill the union of the shapes.
void TurnCounterclockwise(std::vector<host::PathGeometry>& contours);

// True when filling the subpaths even-odd may differ from filling them non-zero: two of them
// run the same way round and their boxes overlap, so the area both cover may count twice.
bool FillRulesMayDiffer(const std::vector<host::PathGeometry>& subpaths);

// A copy of the path that outlives the call that handed it out: a display list hands out paths
// packed into the list, which fz_clone_path does not copy. Throws as MuPDF does.
fz_path* CopiedPath(fz_context* context, const fz_path* path);

// Hands record a copy of the path, dropped afterwards: a path handed out by a display list
// cannot always be recorded into another one as it is (MuPDF fails to pack it again, "Can't
// pack a path that small!"). Throws as MuPDF does.
template <typename Record>
void WithPathCopy(fz_context* context, const fz_path* path, const Record& record) {
  fz_path* copy = CopiedPath(context, path);
  fz_try(context) { record(static_cast<const fz_path*>(copy)); }
  fz_always(context) { fz_drop_path(context, copy); }
  fz_catch(context) { fz_rethrow(context); }
}

// True when the closed subpath crosses itself (its curves taken as 16 chords each), where
// filling it even-odd and non-zero may differ; also when it has too many edges to tell.
bool CrossesItself(const host::PathGeometry& path);

// The corners of a path that is one subpath of four straight sides, in path space: a closing
// point that repeats the first, and a move after the subpath (Cairo writes one), allowed.
// None for any other path.
using QuadrilateralCorners = std::array<fz_point, 4>;
std::optional<QuadrilateralCorners> QuadrilateralCornersOf(fz_context* context, const fz_path* path);

}  // namespace zelta::importer
