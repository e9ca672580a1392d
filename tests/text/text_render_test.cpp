/*
 * Renders documents that hold one text art and looks at the pixels. Two tests probe single points
 * in and around a shape whose place is worked out from the font units or from carried outlines;
 * the last one draws a text, expands it and asks for the same image again, byte for byte. The
 * fixture supplies the text art and each test fills it in before rendering.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "host/render/document_renderer.h"
#include "platform/error_codes.h"
#include "host/text/text_expansion.h"
#include "host/text/text_services.h"
#include "tests/text/text_fonts.h"

namespace zelta::host {
namespace {

using testing::SampleRun;
using testing::Text;

// The page's y runs up and the image's rows run down from the area's top, so at scale 1 the page
// point (24, 90) is in column 24, row 100 - 90 = 10.
constexpr RenderArea kArea{0.0, 100.0, 100.0, 100.0};

// Red, green, blue of the pixel whose centre is nearest the page point (scale 1).
std::uint32_t PagePixel(cairo_surface_t* image, double x, double y) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::uint32_t pixel = 0;
  // Rows are found by the stride, as cairo may pad them; the copy reads the four bytes as one
  // native word, and the mask then drops its highest byte, which holds no colour.
  std::memcpy(&pixel, data + static_cast<int>(kArea.top - y) * stride + static_cast<int>(x) * 4, 4);
  return pixel & 0xFFFFFFu;
}

// Compares whole rows, padding included. The sizes are compared first, so memcmp cannot run past
// the smaller image.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int size = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
  return size == cairo_image_surface_get_stride(b) * cairo_image_surface_get_height(b) &&
         std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), size) == 0;
}

class TextRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(document_.AppendArt(*document_.AddLayer(), platform::kArtTypeText, &text_), platform::kNoError);
  }
  Document document_;
  Art* text_ = nullptr;
};

TEST_F(TextRenderTest, TextIsDrawnThroughItsOutlines) {
  // "l" at 100 points from (10, 10): a black bar from x 19.4 to 28.4, y 10 to 86.
  text_->text = Text({SampleRun("l", 100.0f)}, {1, 0, 0, 1, 10, 10});
  RenderedImage image = RenderDocument(document_, kArea, 1.0, Backdrop::kWhite);
  ASSERT_NE(image.image, nullptr) << image.error;
  // Grey 1.0, SampleRun's fill, comes out black. The probes are inside the bar, above its top at
  // 86 and to the right of its edge at 28.4.
  EXPECT_EQ(PagePixel(image.image.get(), 24, 50), 0x000000u);
  EXPECT_EQ(PagePixel(image.image.get(), 24, 90), 0xFFFFFFu);
  EXPECT_EQ(PagePixel(image.image.get(), 35, 50), 0xFFFFFFu);

  text_->attributes = platform::kArtHidden;
  image = RenderDocument(document_, kArea, 1.0, Backdrop::kWhite);
  EXPECT_EQ(PagePixel(image.image.get(), 24, 50), 0xFFFFFFu);
}

TEST_F(TextRenderTest, CarriedOutlinesAreDrawnInsteadOfTheFonts) {
  // A carried square from (50, 20) to (70, 40) in place of the "l" the font would draw.
  TextContent content = Text({SampleRun("l", 100.0f, "No Such Font")}, {2, 0, 0, 2, 50, 20});
  const auto corner = [](float x, float y) { return Segment{{x, y}, {x, y}, {x, y}, false}; };
  content.runs[0].glyphs = {{{corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)}}};
  ASSERT_EQ(document_.SetText(*text_, content), platform::kNoError);
  const RenderedImage image = RenderDocument(document_, kArea, 1.0, Backdrop::kWhite);
  ASSERT_NE(image.image, nullptr) << image.error;
  EXPECT_EQ(PagePixel(image.image.get(), 60, 30), 0x000000u);
  EXPECT_EQ(PagePixel(image.image.get(), 24, 50), 0xFFFFFFu);  // no "l"
  EXPECT_EQ(PagePixel(image.image.get(), 75, 30), 0xFFFFFFu);
}

TEST_F(TextRenderTest, TextAndItsExpansionLookTheSame) {
  TextRun filled = SampleRun("Ag", 40.0f);
  filled.paint.fill = platform::ThreeColor{1.0f, 0.0f, 0.0f};
  TextRun stroked = SampleRun("@o", 30.0f, "DejaVu Serif", "Bold");
  stroked.paint.strokePaint = true;
  stroked.paint.stroke = platform::ThreeColor{0.0f, 0.0f, 1.0f};
  stroked.paint.strokeWidth = 1.5f;
  // The matrix slants and scales unevenly, so the strokes as well as the fills have to be
  // transformed alike on both ways.
  text_->text = Text({filled, stroked}, {0.9f, 0.2f, -0.1f, 1.0f, 2, 30});
  // Has to be drawn before the expansion, which takes the text out of the document.
  const RenderedImage asText = RenderDocument(document_, kArea, 2.0, Backdrop::kWhite);
  Art* group = nullptr;
  ASSERT_EQ(ExpandTextArt(TheTextEngine(), document_, *text_, &group), platform::kNoError);
  const RenderedImage asOutlines = RenderDocument(document_, kArea, 2.0, Backdrop::kWhite);
  ASSERT_NE(asText.image, nullptr);
  ASSERT_NE(asOutlines.image, nullptr);
  EXPECT_TRUE(SamePixels(asText.image.get(), asOutlines.image.get()));
}

}  // namespace
}  // namespace zelta::host
