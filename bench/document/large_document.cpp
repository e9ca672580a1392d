/*
 * Builds a document with Document's own calls from a fixed-seed sequence of numbers, then turns it
 * into text with the host's writer. LargeDocumentText first writes a probe document, takes the
 * bytes per path from it and chooses the path count of the real document from that. The order of
 * the draws is part of the result: a draw added, removed or moved changes what is generated after
 * it. The definitions are added before any path, since the paints of the paths point at them.
 */
#include "bench/document/large_document.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "host/document/document_writer.h"
#include "platform/art_types.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

// A linear congruential generator on 64 bits that wrap around. Its arithmetic is fixed by the
// language, while the standard library's distributions may differ from one implementation to
// another.
class Random {
 public:
  std::uint32_t Below(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat after short periods, so the upper 31 bits are used.
    // The bound must not be zero.
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
  }
  // Points with two decimals, as drawn at a fine zoom.
  float Coordinate() { return static_cast<float>(Below(80000)) / 100.0f; }
  // The bound is 1001 so that both ends can come up: 0 gives 0.0, 500 gives 0.5 and 1000 gives
  // 1.0.
  float Unit() { return static_cast<float>(Below(1001)) / 1000.0f; }

 private:
  std::uint64_t state_ = 0x5EEDu;
};

// A failed step stops the program, so a benchmark can't go on with a document that lacks some of
// its art.
void Check(platform::HostError error) {
  if (error != platform::kNoError) std::abort();
}

// The paints store these pointers, so they may be used only with the document that made them, and
// while it lives.
struct Definitions {
  const Gradient* fade;
  const Gradient* glow;
  const CustomColorDefinition* ink;
};

Definitions AddDefinitions(Document& document) {
  Gradient* fade = document.AddGradient();
  fade->name = "Fade";
  fade->stops = {{50.0f, 0.0f, platform::ThreeColor{1.0f, 0.0f, 0.0f}},
                 {50.0f, 100.0f, platform::ThreeColor{0.0f, 0.0f, 1.0f}}};
  Gradient* glow = document.AddGradient();
  glow->name = "Glow";
  glow->type = platform::kGradientRadial;
  glow->stops = {{50.0f, 0.0f, platform::GreyColor{1.0f}},
                 {30.0f, 60.0f, platform::FourColor{0.1f, 0.2f, 0.3f, 0.0f}},
                 {50.0f, 100.0f, platform::GreyColor{0.0f}}};
  CustomColorDefinition* ink = document.AddCustomColor();
  ink->name = "Ink";
  ink->value = platform::FourColor{1.0f, 0.5f, 0.0f, 0.2f};
  return {fade, glow, ink};
}

Color SomeColor(Random& random, const Definitions& definitions) {
  // Cases 0 to 3 come up about once in six each. Draws 4 and 5 both go to the default, so
  // three-component colours are twice as frequent.
  switch (random.Below(6)) {
    case 0: return platform::GreyColor{random.Unit()};
    // Braces evaluate their items from left to right, which fixes which component gets which draw.
    // The arguments of a function call would leave that order to the compiler.
    case 1: return platform::FourColor{random.Unit(), random.Unit(), random.Unit(), random.Unit()};
    case 2: return CustomColorPaint{definitions.ink, random.Unit()};
    case 3: {
      GradientPaint paint;
      paint.gradient = random.Below(2) == 0 ? definitions.fade : definitions.glow;
      paint.origin = {random.Coordinate(), random.Coordinate()};
      paint.angle = static_cast<float>(random.Below(360));
      paint.length = static_cast<float>(random.Below(400) + 10);
      return paint;
    }
    default: return platform::ThreeColor{random.Unit(), random.Unit(), random.Unit()};
  }
}

void FillPath(Art& path, Document& document, Random& random, const Definitions& definitions) {
  // Asks for 16 to 63 segments. This comes before the loop, which only fills in segments that
  // exist.
  Check(document.ResizePath(path, 16 + random.Below(48)));
  for (Segment& segment : path.path.segments) {
    segment.anchor = segment.in = segment.out = {random.Coordinate(), random.Coordinate()};
    if (random.Below(3) == 0) {
      // Handles reach at most about 40 units along each axis (799.99 / 20) and lie opposite each
      // other: dx = 5 at an anchor of 100 gives 95 and 105.
      const float dx = random.Coordinate() / 20.0f;
      const float dy = random.Coordinate() / 20.0f;
      segment.in = {segment.anchor.h - dx, segment.anchor.v - dy};
      segment.out = {segment.anchor.h + dx, segment.anchor.v + dy};
      segment.corner = random.Below(4) == 0;
    }
  }
  path.path.closed = random.Below(4) != 0;
  path.style.fillPaint = random.Below(5) != 0;
  if (path.style.fillPaint) path.style.fill = SomeColor(random, definitions);
  path.style.strokePaint = random.Below(2) == 0;
  if (path.style.strokePaint) {
    path.style.stroke = SomeColor(random, definitions);
    path.style.strokeWidth = static_cast<float>(random.Below(40)) / 4.0f;
  }
}

// Groups of ten paths, every third group holding a compound path of two.
std::unique_ptr<Document> DocumentWithPaths(std::size_t pathCount) {
  auto document = std::make_unique<Document>();
  const Definitions definitions = AddDefinitions(*document);
  Random random;
  const std::size_t layerCount = 4;
  std::size_t made = 0;
  for (std::size_t l = 0; l < layerCount; ++l) {
    Layer* layer = document->AddLayer();
    layer->name = "Layer " + std::to_string(l + 1);
    // Multiplying before dividing spreads the remainder: 10 paths end the four layers at 2, 5, 7
    // and 10, so the last layer always reaches pathCount.
    const std::size_t layerEnd = pathCount * (l + 1) / layerCount;
    for (std::size_t g = 0; made < layerEnd; ++g) {
      Art* group = nullptr;
      Check(document->AppendArt(*layer, platform::kArtTypeGroup, &group));
      group->name = "group " + std::to_string(g);
      Art* container = group;
      if (g % 3 == 0) Check(document->AppendChild(*group, platform::kArtTypeCompoundPath, &container));
      // The count runs on across groups and layers, and the second test can end a group early.
      // Three full groups in a row hold 2 + 10 + 10 paths.
      for (std::size_t p = 0; p < (container == group ? 10u : 2u) && made < layerEnd; ++p, ++made) {
        Art* path = nullptr;
        Check(document->AppendChild(*container, platform::kArtTypePath, &path));
        FillPath(*path, *document, random, definitions);
      }
    }
  }
  return document;
}

}  // namespace

std::string WrittenDocument(const Document& document, TextForm form) {
  return form == TextForm::kIndented ? DocumentToText(document) : DocumentToCompactText(document);
}

std::string LargeDocumentText(std::size_t targetBytes, TextForm form) {
  constexpr std::size_t kProbePaths = 1000;
  const std::size_t probeBytes = WrittenDocument(*DocumentWithPaths(kProbePaths), form).size();
  // The average includes the probe's layers, groups and definitions. A probe of 3,200,000 bytes
  // gives 3200 per path, so a target of 3,600,000 makes 1125 paths.
  const std::size_t paths = targetBytes / (probeBytes / kProbePaths);
  return WrittenDocument(*DocumentWithPaths(paths), form);
}

}  // namespace zelta::host
