// AI Art Set suite over the open document: sets of art handles filled by matching every art
// object of the document, in document order (layer by layer from the top, each tree depth
// first, a container before its children).
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kArtSetSuiteName;

// The type must be equal, and the attributes are compared only in the bits whichAttributes
// selects. With whichAttributes 0x3 and attributes 0x1, art holding 0x5 matches (0x5 & 0x3 is 0x1)
// while art holding 0x3 does not. With whichAttributes 0 both sides are 0, and every art object of
// that type matches.
bool Matches(const Art& art, const platform::ArtCriterion& criterion) {
  return art.type == criterion.type &&
         (art.attributes & criterion.whichAttributes) ==
             (criterion.attributes & criterion.whichAttributes);
}

HostError ZELTA_CALL NewArtSet(platform::ArtSetHandle* artSet) noexcept {
  if (HostError e = EnterHostCall(kSuite, "NewArtSet")) return e;
  // The handle is cleared right after this check, so a failure further on leaves null. A call
  // refused by EnterHostCall leaves it as it was.
  if (artSet == nullptr) return platform::kBadParameterError;
  *artSet = nullptr;
  return WithDocument(kSuite, "NewArtSet", [&](Document& document) {
    *artSet = document.NewArtSet();
    return platform::kNoError;
  });
}

HostError ZELTA_CALL DisposeArtSet(platform::ArtSetHandle* artSet) noexcept {
  if (HostError e = EnterHostCall(kSuite, "DisposeArtSet")) return e;
  // This is the address of the caller's handle, not the handle itself, so that the handle can be
  // set to null once the set is gone.
  if (artSet == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "DisposeArtSet", [&](Document& document) {
    ArtSet* found = document.FindArtSet(*artSet);
    if (found == nullptr) return platform::kBadParameterError;
    // The set is disposed before the caller's handle is cleared; found must not be used after
    // this. Other copies of the handle are not cleared and have to be caught by FindArtSet.
    document.DisposeArtSet(*found);
    *artSet = nullptr;
    return platform::kNoError;
  });
}

// Replaces the set's members by every art object that matches any of the criteria.
HostError ZELTA_CALL MatchingArtSet(const platform::ArtCriterion* criteria,
                                    std::int16_t count, platform::ArtSetHandle artSet) noexcept {
  if (HostError e = EnterHostCall(kSuite, "MatchingArtSet")) return e;
  // A count of 0 is an error and does not empty the set: its members stay as they were.
  if (criteria == nullptr || count <= 0) return platform::kBadParameterError;
  return WithDocument(kSuite, "MatchingArtSet", [&](Document& document) {
    ArtSet* found = document.FindArtSet(artSet);
    if (found == nullptr) return platform::kBadParameterError;
    // Collected aside and moved in at the end, so the set keeps its old members if the walk is cut
    // short by an exception, for example when push_back runs out of memory.
    std::vector<Art*> members;
    for (Art* art = document.FirstInDocumentOrder(); art != nullptr;
         art = document.NextInDocumentOrder(*art)) {
      for (std::int16_t i = 0; i < count; ++i) {
        if (Matches(*art, criteria[i])) {
          members.push_back(art);
          // One matching criterion is enough. Stopping here keeps an art object from entering the
          // set twice when several criteria fit it.
          break;
        }
      }
    }
    found->members = std::move(members);
    return platform::kNoError;
  });
}

HostError ZELTA_CALL CountArtSet(platform::ArtSetHandle artSet, std::int32_t* count) noexcept {
  if (HostError e = EnterHostCall(kSuite, "CountArtSet")) return e;
  if (count == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "CountArtSet", [&](Document& document) {
    const ArtSet* found = document.FindArtSet(artSet);
    if (found == nullptr) return platform::kBadParameterError;
    *count = static_cast<std::int32_t>(found->members.size());
    return platform::kNoError;
  });
}

HostError ZELTA_CALL IndexArtSet(platform::ArtSetHandle artSet, std::int32_t index,
                                 platform::ArtHandle* art) noexcept {
  if (HostError e = EnterHostCall(kSuite, "IndexArtSet")) return e;
  if (art == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "IndexArtSet", [&](Document& document) {
    const ArtSet* found = document.FindArtSet(artSet);
    // The sign is tested before the cast to an unsigned type. With three members the valid indexes
    // are 0 to 2, and an empty set has none. On failure the caller's art is left untouched.
    if (found == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= found->members.size())
      return platform::kBadParameterError;
    *art = found->members[static_cast<std::size_t>(index)];
    return platform::kNoError;
  });
}

// Positional, in the member order of ArtSetSuite.
constexpr platform::ArtSetSuite kTable{NewArtSet, DisposeArtSet, MatchingArtSet, CountArtSet,
                                       IndexArtSet};

}  // namespace

const platform::ArtSetSuite& ArtSetSuiteTable() { return kTable; }

}  // namespace zelta::host
