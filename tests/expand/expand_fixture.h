/*
 * Gives each test a freshly reset session holding a new document with a single layer, and helpers
 * that build art in it. The helpers append, so art made first lies on top, and its next sibling is
 * the one made after it. They reach the document through the session singleton and therefore work
 * only once SetUp has run. Expand then goes through the suite table, and tests read the outcome
 * back from the art tree.
 */
#pragma once
// Documents for the Expand tests, built with the document model directly, open in the one
// host session, and the Expand suite as the plug-in gets it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/document/document.h"
#include "host/document/document_snapshot.h"
#include "platform/error_codes.h"

namespace zelta::host {

// The values nest: 0x800C | 0x3 is 0x800F, and 0x800F | 0x20 is 0x802F, so each wider set also
// asks for what the narrower ones do.
inline constexpr std::int32_t kPluginAndTextFlags = 0x800F;
inline constexpr std::int32_t kPatternFlags = 0x800C;
inline constexpr std::int32_t kManyStopFlags = 0x802F;

class ExpandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session().Reset();
    auto document = std::make_unique<Document>();
    // The layer pointer outlives the move below: moving a unique_ptr hands over ownership and
    // leaves the Document where it is.
    layer_ = document->AddLayer();
    layer_->name = "art";
    Session().OpenDocument(std::move(document));
  }
  void TearDown() override { Session().Reset(); }

  static HostSession& Session() { return HostSession::Instance(); }
  static Document& Doc() { return *Session().CurrentDocument(); }
  Layer& TheLayer() { return *layer_; }
  static platform::HostError Expand(Art* art, std::int32_t flags) {
    return ExpandSuiteTable().Expand(art, flags, 3);
  }

  // A failed ASSERT returns from this function only; the caller carries on with the path as it
  // stands.
  static void SetPolygon(Art& path, const std::vector<platform::HostPoint>& points, bool closed) {
    ASSERT_EQ(Doc().ResizePath(path, points.size()), platform::kNoError);
    for (std::size_t i = 0; i < points.size(); ++i) {
      Segment& s = path.path.segments[i];
      // Handles lying on their anchor make every side straight.
      s.anchor = s.in = s.out = points[i];
      s.corner = true;
    }
    path.path.closed = closed;
  }
  // A path at the bottom of the layer (or of container).
  Art* NewPath(const std::vector<platform::HostPoint>& points, bool closed, Art* container = nullptr) {
    Art* path = nullptr;
    const platform::HostError e = container == nullptr
                                      ? Doc().AppendArt(*layer_, platform::kArtTypePath, &path)
                                      : Doc().AppendChild(*container, platform::kArtTypePath, &path);
    // EXPECT, since ASSERT needs a void function; the null check then guards the failure case.
    EXPECT_EQ(e, platform::kNoError);
    if (path != nullptr) SetPolygon(*path, points, closed);
    return path;
  }
  Art* NewRectangle(float left, float bottom, float right, float top, Art* container = nullptr) {
    // Corner order matters to tests that index segments: NewRectangle(0, 0, 5, 5) has (5, 5) at
    // segments[2].
    return NewPath({{left, bottom}, {right, bottom}, {right, top}, {left, top}}, true, container);
  }
  Art* NewArt(std::int16_t type, Art* container = nullptr) {
    Art* art = nullptr;
    EXPECT_EQ(container == nullptr ? Doc().AppendArt(*layer_, type, &art)
                                   : Doc().AppendChild(*container, type, &art),
              platform::kNoError);
    return art;
  }
  static platform::ThreeColor Rgb(float r, float g, float b) { return {r, g, b}; }

  // What the plug-in does: a duplicate directly above the source is expanded, and the
  // replacement is the source's previous sibling.
  static Art* ExpandDuplicate(Art& source, std::int32_t flags, platform::HostError* code) {
    Art* duplicate = nullptr;
    EXPECT_EQ(Doc().DuplicateArt(source, platform::kPlaceAbove, source, &duplicate), platform::kNoError);
    *code = Expand(duplicate, flags);
    // The duplicate may be gone by now, so the result is found through the source. If nothing
    // needed expanding, this is the duplicate itself.
    Art* replacement = source.prior;
    return replacement != nullptr && replacement->next == &source ? replacement : nullptr;
  }

 private:
  Layer* layer_ = nullptr;
};

// Direct children only: a nested group counts as one.
inline std::size_t ChildCount(const Art& art) {
  std::size_t n = 0;
  for (const Art* child = art.firstChild; child != nullptr; child = child->next) ++n;
  return n;
}

}  // namespace zelta::host
