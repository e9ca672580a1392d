// AI Art Suite over the open document: the art tree, attributes, bounds, and art made,
// copied and disposed. Every handle is looked up before use; a null, unknown or disposed
// one answers kBadParameterError.
#include <cmath>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/art_bounds.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Goes with the operation name into each EnterHostCall, CountHostCall and WithDocument below, so a
// log line about a call made without a document names both suite and operation.
constexpr const char* kSuite = platform::kArtSuiteName;

// Answers an art handle read from the tree: the art, or null for none.
HostError Answer(Art* art, platform::ArtHandle* out) {
  *out = art;
  // A null art is still a success: the caller tells "no such neighbour" from a failed lookup by
  // the error code, not by the handle.
  return platform::kNoError;
}

// Placement is handed to the document unchecked, but the reference must name live art whatever the
// placement, so a null reference is refused before the document is asked for anything.
HostError ZELTA_CALL NewArt(std::int16_t type, std::int16_t placement,
                            platform::ArtHandle reference, platform::ArtHandle* newArt) noexcept {
  // A nonzero answer from EnterHostCall ends the call before any argument is looked at; in that
  // case *newArt keeps whatever the caller had in it.
  if (HostError e = EnterHostCall(kSuite, "NewArt")) return e;
  if (newArt == nullptr) return platform::kBadParameterError;
  *newArt = nullptr;
  // The lambda has no declared return type, so each return in it must deduce to the same one,
  // HostError.
  return WithDocument(kSuite, "NewArt", [&](Document& document) {
    Art* placedBy = document.FindArt(reference);
    if (placedBy == nullptr) return platform::kBadParameterError;
    Art* created = nullptr;
    // On failure the error leaves here, so the document is not marked modified and *newArt stays
    // null; created is handed out only after success.
    if (HostError e = document.NewArt(type, placement, *placedBy, &created)) return e;
    document.MarkModified();
    return Answer(created, newArt);
  });
}

// Takes the handle out of use: once this succeeds, passing it again to any operation here fails
// the lookup.
HostError ZELTA_CALL DisposeArt(platform::ArtHandle art) noexcept {
  if (HostError e = EnterHostCall(kSuite, "DisposeArt")) return e;
  return WithDocument(kSuite, "DisposeArt", [&](Document& document) {
    Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    document.DisposeArt(*found);
    // Must not touch found, which may no longer point at live art after the disposal; only the
    // document is used from here on.
    document.MarkModified();
    return platform::kNoError;
  });
}

// Works like NewArt, with an original in place of a type. Source and reference are looked up
// separately, so the same handle may serve as both.
HostError ZELTA_CALL DuplicateArt(platform::ArtHandle source, std::int16_t placement,
                                  platform::ArtHandle reference,
                                  platform::ArtHandle* newArt) noexcept {
  if (HostError e = EnterHostCall(kSuite, "DuplicateArt")) return e;
  if (newArt == nullptr) return platform::kBadParameterError;
  *newArt = nullptr;
  return WithDocument(kSuite, "DuplicateArt", [&](Document& document) {
    const Art* original = document.FindArt(source);
    Art* placedBy = document.FindArt(reference);
    // Both lookups are settled before the document changes, so a bad reference leaves no stray
    // copy behind.
    if (original == nullptr || placedBy == nullptr) return platform::kBadParameterError;
    Art* created = nullptr;
    if (HostError e = document.DuplicateArt(*original, placement, *placedBy, &created)) return e;
    document.MarkModified();
    return Answer(created, newArt);
  });
}

// The type is written only on success; a failed call leaves *type as the caller set it, so the
// error code has to be checked first.
HostError ZELTA_CALL GetArtType(platform::ArtHandle art, std::int16_t* type) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetArtType")) return e;
  if (type == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetArtType", [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    *type = found->type;
    return platform::kNoError;
  });
}

// The entry into a layer's tree, from which the tree links below lead on. A layer whose firstArt
// is null answers kNoError with a null handle.
HostError ZELTA_CALL GetFirstArtOfLayer(platform::LayerHandle layer,
                                        platform::ArtHandle* art) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetFirstArtOfLayer")) return e;
  if (art == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetFirstArtOfLayer", [&](Document& document) {
    const Layer* found = document.FindLayer(layer);
    if (found == nullptr) return platform::kBadParameterError;
    return Answer(found->firstArt, art);
  });
}

HostError ZELTA_CALL GetLayerOfArt(platform::ArtHandle art, platform::LayerHandle* layer) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetLayerOfArt")) return e;
  if (layer == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetLayerOfArt", [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    *layer = found->layer;
    return platform::kNoError;
  });
}

// The four tree links share one shape: look the art up, answer one of its neighbours.
template <typename Link>
HostError TreeLink(const char* operation, platform::ArtHandle art, platform::ArtHandle* out,
                   Link link) noexcept {
  // Entered here once on behalf of the wrappers, which therefore must not call EnterHostCall
  // themselves.
  if (HostError e = EnterHostCall(kSuite, operation)) return e;
  if (out == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, operation, [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    // link runs only on art that was found, so the wrappers' lambdas can dereference it freely. A
    // null neighbour comes back with kNoError, which is how a walk over siblings ends.
    return Answer(link(*found), out);
  });
}

HostError ZELTA_CALL GetArtParent(platform::ArtHandle art, platform::ArtHandle* parent) noexcept {
  return TreeLink("GetArtParent", art, parent, [](const Art& a) { return a.parent; });
}

// Generic art's drawing is the host's own: it has no children for the plug-in.
HostError ZELTA_CALL GetArtFirstChild(platform::ArtHandle art, platform::ArtHandle* child) noexcept {
  return TreeLink("GetArtFirstChild", art, child, [](const Art& a) {
    // Only this downward link is filtered. GetArtParent and the sibling links do not check for
    // private drawing, so a handle to art inside it would still be answered there.
    return HoldsPrivateDrawing(a.type) ? nullptr : a.firstChild;
  });
}

HostError ZELTA_CALL GetArtSibling(platform::ArtHandle art, platform::ArtHandle* sibling) noexcept {
  return TreeLink("GetArtSibling", art, sibling, [](const Art& a) { return a.next; });
}

HostError ZELTA_CALL GetArtPriorSibling(platform::ArtHandle art,
                                        platform::ArtHandle* sibling) noexcept {
  return TreeLink("GetArtPriorSibling", art, sibling, [](const Art& a) { return a.prior; });
}

// Bits not asked for come back as 0: stored 0110 with whichAttributes 0011 answers 0010. A 0
// therefore means "clear" only for a bit that is in whichAttributes.
HostError ZELTA_CALL GetArtUserAttributes(platform::ArtHandle art, std::int32_t whichAttributes,
                                          std::int32_t* attributes) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetArtUserAttributes")) return e;
  if (attributes == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetArtUserAttributes", [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    *attributes = found->attributes & whichAttributes;
    return platform::kNoError;
  });
}

// Bits the host does not keep are left out of the mask.
HostError ZELTA_CALL SetArtUserAttributes(platform::ArtHandle art, std::int32_t whichAttributes,
                                          std::int32_t attributes) noexcept {
  if (HostError e = EnterHostCall(kSuite, "SetArtUserAttributes")) return e;
  return WithDocument(kSuite, "SetArtUserAttributes", [&](Document& document) {
    Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    const std::int32_t mask = whichAttributes & kKnownArtAttributes;
    // Replaces the masked bits and keeps the rest: stored 0101, mask 0011 and attributes 0110 give
    // 0100 | 0010 = 0110. The 0100 in attributes is ignored because the mask leaves it out.
    found->attributes = (found->attributes & ~mask) | (attributes & mask);
    // Marks the document even when the stored bits come out unchanged, for example when the mask
    // is 0.
    document.MarkModified();
    return platform::kNoError;
  });
}

// The bounds are worked out on each call from the document and the art; nothing is cached here.
HostError ZELTA_CALL GetArtBounds(platform::ArtHandle art, platform::HostRect* bounds) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetArtBounds")) return e;
  if (bounds == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetArtBounds", [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    *bounds = ArtBounds(document, *found);
    return platform::kNoError;
  });
}

// Flags 0 is the only measure the host offers.
HostError ZELTA_CALL GetArtRotatedBounds(platform::ArtHandle art, float angle, std::int32_t flags,
                                         platform::HostRect* bounds) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetArtRotatedBounds")) return e;
  // Checked before the document is fetched, so a NaN or infinite angle answers kBadParameterError
  // even when no document is open, and never reaches the rotation.
  if (bounds == nullptr || flags != 0 || !std::isfinite(angle)) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetArtRotatedBounds", [&](Document& document) {
    const Art* found = document.FindArt(art);
    if (found == nullptr) return platform::kBadParameterError;
    *bounds = RotatedArtBounds(document, *found, angle);
    return platform::kNoError;
  });
}

// Answers a plain yes or no, with no room for an error code, so it counts the call instead of
// entering it and bypasses WithDocument. Without an open document every handle is invalid, and
// nothing is logged here.
platform::HostBool ZELTA_CALL ValidArt(platform::ArtHandle art) noexcept {
  CountHostCall(kSuite, "ValidArt");
  const Document* document = HostSession::Instance().CurrentDocument();
  return document != nullptr && document->FindArt(art) != nullptr ? 1 : 0;
}

// Filled by position, so the order must match the members of platform::ArtSuite. GetArtParent,
// GetArtFirstChild, GetArtSibling and GetArtPriorSibling share one signature; swapping them would
// still compile and send the plug-in the wrong way through the tree.
constexpr platform::ArtSuite kTable{NewArt,
                                    DisposeArt,
                                    DuplicateArt,
                                    GetArtType,
                                    GetFirstArtOfLayer,
                                    GetLayerOfArt,
                                    GetArtParent,
                                    GetArtFirstChild,
                                    GetArtSibling,
                                    GetArtPriorSibling,
                                    GetArtUserAttributes,
                                    SetArtUserAttributes,
                                    GetArtBounds,
                                    GetArtRotatedBounds,
                                    ValidArt};

}  // namespace

// The table has static storage, so the reference and the function pointers in it stay valid for as
// long as the host's code is loaded.
const platform::ArtSuite& ArtSuiteTable() { return kTable; }

}  // namespace zelta::host
