// AI Path Suite over the open document: the segments of paths (and mystery paths), their
// closed and guide flags. Segment counts and indices are 16-bit; coordinates are relative to
// the ruler origin.
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/host_records.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Reads and edits the segments and flags of a path in the open document. An operation passes
// EnterHostCall, tests the arguments it can judge without a document, and then works inside
// WithDocument, where FindPath resolves the handle. Segments are converted by ToHostSegment on the
// way out and FromHostSegment on the way in. A plug-in can ask for the count first to size its
// buffer for GetPathSegments, and successful setters mark the document as modified.
constexpr const char* kSuite = platform::kPathSuiteName;

// Answers null for an unknown handle and for art of a type that is not a path, so the code after
// the callers' null test may use the path geometry.
Art* FindPath(const Document& document, platform::ArtHandle path) {
  Art* found = document.FindArt(path);
  return found != nullptr && IsPathType(found->type) ? found : nullptr;
}

HostError ZELTA_CALL GetPathSegmentCount(platform::ArtHandle path, std::int16_t* count) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetPathSegmentCount")) return e;
  if (count == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetPathSegmentCount", [&](Document& document) {
    const Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    *count = static_cast<std::int16_t>(found->path.segments.size());
    return platform::kNoError;
  });
}

HostError ZELTA_CALL SetPathSegmentCount(platform::ArtHandle path, std::int16_t count) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetPathSegmentCount")) return e;
  // Must come before the cast to size_t below, which would turn -1 into a huge count. Zero passes
  // this test and goes on to ResizePath.
  if (count < 0) return platform::kBadParameterError;
  return WithDocument(kSuite, "SetPathSegmentCount", [&](Document& document) {
    Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    // ResizePath can refuse the count; its error goes back as it is, and the document is not
    // marked.
    if (HostError e = document.ResizePath(*found, static_cast<std::size_t>(count))) return e;
    document.MarkModified();
    return platform::kNoError;
  });
}

// The caller's buffer must have room for count segments; its size is not passed in, so it cannot
// be tested here.
HostError ZELTA_CALL GetPathSegments(platform::ArtHandle path, std::int16_t index,
                                     std::int16_t count, platform::PathSegment* segments) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetPathSegments")) return e;
  if (segments == nullptr || index < 0 || count < 0) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetPathSegments", [&](Document& document) {
    const Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    const std::vector<Segment>& held = found->path.segments;
    const std::size_t first = static_cast<std::size_t>(index);
    // Cannot overflow: both values are non-negative 16-bit numbers, so the sum is at most 32767 +
    // 32767 = 65534.
    const std::size_t end = first + static_cast<std::size_t>(count);
    // A range that runs past the end is refused whole, not shortened. With 5 segments, index 3 and
    // count 2 end at 5 and pass, while count 3 ends at 6 and writes nothing to the buffer. Index 5
    // with count 0 passes and copies nothing.
    if (end > held.size()) return platform::kBadParameterError;
    for (std::size_t i = first; i < end; ++i)
      segments[i - first] = ToHostSegment(document, held[i]);
    return platform::kNoError;
  });
}

// Every segment is checked before the path changes, so a refused call changes nothing.
HostError ZELTA_CALL SetPathSegments(platform::ArtHandle path, std::int16_t index,
                                     std::int16_t count,
                                     const platform::PathSegment* segments) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetPathSegments")) return e;
  if (segments == nullptr || index < 0 || count < 0) return platform::kBadParameterError;
  return WithDocument(kSuite, "SetPathSegments", [&](Document& document) {
    Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    const std::size_t first = static_cast<std::size_t>(index);
    const std::size_t end = first + static_cast<std::size_t>(count);
    // The start may equal the size, which appends, but may not lie beyond it, which would leave a
    // gap of segments nobody supplied. With 4 segments, index 4 is allowed and index 5 is refused.
    if (first > found->path.segments.size()) return platform::kBadParameterError;
    // The converted segments wait here until the last one has passed; writing them straight into
    // the path would leave it half changed when a later one is refused.
    std::vector<Segment> incoming(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < incoming.size(); ++i)
      if (HostError e = FromHostSegment(document, segments[i], &incoming[i])) return e;
    // The path grows when the range reaches past its end and is not shortened here. With 4
    // segments, index 3 and count 3, end is 6: the path is resized to 6, and segments 3, 4 and 5
    // are written. This must come before the copy, which indexes up to end - 1.
    if (end > found->path.segments.size())
      if (HostError e = document.ResizePath(*found, end)) return e;
    for (std::size_t i = 0; i < incoming.size(); ++i) found->path.segments[first + i] = incoming[i];
    document.MarkModified();
    return platform::kNoError;
  });
}

// The shared body of GetPathClosed and GetPathGuide. The function passed in receives the path's
// geometry once the path is found and picks the flag, which is answered as exactly 1 or 0.
template <typename Read>
HostError ReadFlag(const char* operation, platform::ArtHandle path, platform::HostBool* flag,
                   Read read) noexcept {
  if (HostError e = EnterHostCall(kSuite, operation)) return e;
  if (flag == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, operation, [&](Document& document) {
    const Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    *flag = read(found->path) ? 1 : 0;
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetPathClosed(platform::ArtHandle path, platform::HostBool* closed) noexcept {
  return ReadFlag("GetPathClosed", path, closed, [](const PathGeometry& p) { return p.closed; });
}

HostError ZELTA_CALL SetPathClosed(platform::ArtHandle path, platform::HostBool closed) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetPathClosed")) return e;
  return WithDocument(kSuite, "SetPathClosed", [&](Document& document) {
    Art* found = FindPath(document, path);
    if (found == nullptr) return platform::kBadParameterError;
    // Only the flag changes; the segments stay as they are. Any value other than 0 counts as
    // closed.
    found->path.closed = closed != 0;
    document.MarkModified();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetPathGuide(platform::ArtHandle path, platform::HostBool* guide) noexcept {
  return ReadFlag("GetPathGuide", path, guide, [](const PathGeometry& p) { return p.guide; });
}

// Position decides which operation a plug-in calls. GetPathClosed and GetPathGuide have the same
// signature, so exchanging them would compile and answer with the wrong flag.
constexpr platform::PathSuite kTable{GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                                     SetPathSegments,     GetPathClosed,       SetPathClosed,
                                     GetPathGuide};

}  // namespace

const platform::PathSuite& PathSuiteTable() { return kTable; }

}  // namespace zelta::host
