// Expanding 10,000 characters of text into outlines through the host's text service, against
// shaping the same runs with HarfBuzz and loading the same glyph outlines with FreeType
// directly (the fonts opened once beforehand, as the service keeps its faces).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include "bench/support/ratio_reporter.h"
#include "host/document/library_services.h"
#include "host/document/document.h"
#include "host/text/font_lookup.h"
#include "host/text/text_services.h"

namespace zelta {
namespace {

// Together with kRunLength this gives 10000 / 250 = 40 runs, 20 in each font.
constexpr std::size_t kCharacters = 10000;
constexpr std::size_t kRunLength = 250;

struct RunFont {
  const char* family;
  const char* style;
  float size;
};
// The order matters: even runs take the first font and odd runs the second, here and in the direct
// benchmark.
constexpr RunFont kFonts[] = {{"DejaVu Sans", "", 12.0f}, {"DejaVu Serif", "Bold", 18.0f}};

// 10,000 characters of running text in runs of 250, the runs alternating between the fonts.
host::TextContent BenchText() {
  const std::string sentence = "The quick brown fox jumps over the lazy dog; Zelta writes movies. ";
  std::string all;
  while (all.size() < kCharacters) all += sentence;
  // The sentence has 66 characters, so 152 copies make 10,032 and the last 32 are cut off. The
  // text is plain ASCII, so bytes equal characters and no cut, here or between runs, can split
  // one.
  all.resize(kCharacters);
  host::TextContent text;
  for (std::size_t start = 0, i = 0; start < all.size(); start += kRunLength, ++i) {
    const RunFont& font = kFonts[i % 2];
    host::TextRun run;
    run.characters = all.substr(start, kRunLength);
    run.fontFamily = font.family;
    run.fontStyle = font.style;
    run.fontSize = font.size;
    run.paint.fillPaint = true;
    text.runs.push_back(std::move(run));
  }
  return text;
}

// Times the expandText call alone: the clock is read right before and after it, and the result is
// handed over as the iteration's manual time. Every pass expands a fresh document, so none works
// on one that already holds an earlier pass's outlines.
void BM_ExpandTextService(benchmark::State& state) {
  host::InstallTextServices();
  const host::TextContent text = BenchText();
  std::size_t glyphs = 0;
  for (auto _ : state) {
    auto document = std::make_unique<host::Document>();
    host::Art* art = nullptr;
    document->AppendArt(*document->AddLayer(), platform::kArtTypeText, &art);
    art->text = text;
    host::Art* group = nullptr;
    const auto start = std::chrono::steady_clock::now();
    const platform::HostError error = host::TheLibraryServices().expandText(*document, *art, &group);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (error != 0) {
      state.SkipWithError("the expansion failed");
      return;
    }
    // Counted after the clock has stopped, and from zero in each pass, so the counter shows the
    // glyphs of one expansion rather than a total.
    glyphs = 0;
    for (const host::Art* glyph = group->firstChild; glyph != nullptr; glyph = glyph->next) ++glyphs;
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}

// Plain handles without a destructor: copies share the same face and font, which are released
// once, at the end of the benchmark.
struct DirectFont {
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
};

// The user pointer is the points vector given to FT_Outline_Decompose. The four callbacks below
// append every point to it, control points included, and return 0, as any other value would stop
// the decomposition.
std::vector<FT_Vector>& PointsOf(void* user) { return *static_cast<std::vector<FT_Vector>*>(user); }
int MoveTo(const FT_Vector* to, void* user) {
  PointsOf(user).push_back(*to);
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  PointsOf(user).push_back(*to);
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  PointsOf(user).push_back(*control);
  PointsOf(user).push_back(*to);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  PointsOf(user).push_back(*c1);
  PointsOf(user).push_back(*c2);
  PointsOf(user).push_back(*to);
  return 0;
}

// Fonts are found and opened before the loop, so a pass covers shaping all the runs, loading their
// glyphs and walking the outlines.
void BM_HarfBuzzAndFreeTypeDirectly(benchmark::State& state) {
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  FcConfig* config = FcInitLoadConfigAndFonts();
  std::vector<DirectFont> fonts;
  for (const RunFont& runFont : kFonts) {
    const std::optional<host::FontMatch> match = host::FindFont(config, runFont.family, runFont.style);
    if (!match) {
      state.SkipWithError("no font");
      return;
    }
    DirectFont font;
    FT_New_Face(library, match->file.c_str(), match->faceIndex, &font.face);
    hb_blob_t* blob = hb_blob_create_from_file(match->file.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(match->faceIndex));
    font.font = hb_font_create(face);
    // Sets shaping to the font's own units, the same ones FT_LOAD_NO_SCALE gives the outlines in.
    hb_font_set_scale(font.font, font.face->units_per_EM, font.face->units_per_EM);
    // The font holds a reference to the face and the face one to the blob, so these calls drop
    // just the local references.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    fonts.push_back(font);
  }
  const host::TextContent text = BenchText();
  // The two zeros are the shift and the delta: points reach the callbacks with their coordinates
  // unchanged.
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<FT_Vector> points;
  std::size_t glyphs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    glyphs = 0;
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
      const host::TextRun& run = text.runs[r];
      // Relies on fonts being filled in the order of kFonts and on BenchText alternating the same
      // way: run 0 uses fonts[0], run 1 fonts[1], run 2 fonts[0] again.
      const DirectFont& font = fonts[r % 2];
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf8(buffer, run.characters.data(), static_cast<int>(run.characters.size()), 0,
                         static_cast<int>(run.characters.size()));
      // Clearing the buffer also drops its script, language and direction, so they are guessed
      // again for each run, after the text they are guessed from has been added.
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(font.font, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      for (unsigned i = 0; i < count; ++i) {
        points.clear();
        // After shaping, codepoint holds a glyph index and no longer a character. A space loads
        // without error but has no points, so it is not counted as a glyph.
        if (FT_Load_Glyph(font.face, infos[i].codepoint, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            FT_Outline_Decompose(&font.face->glyph->outline, &funcs, &points) == 0 && !points.empty())
          ++glyphs;
        benchmark::DoNotOptimize(points.data());
      }
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
  hb_buffer_destroy(buffer);
  // Faces have to be released before the library they were opened from, which goes last.
  for (DirectFont& font : fonts) {
    hb_font_destroy(font.font);
    FT_Done_Face(font.face);
  }
  FcConfigDestroy(config);
  FT_Done_FreeType(library);
}

// Manual time makes the library use the values given to SetIterationTime, which leaves out what
// each loop does outside its clock readings.
BENCHMARK(BM_ExpandTextService)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime();
BENCHMARK(BM_HarfBuzzAndFreeTypeDirectly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime();

constexpr int kRepetitions = 9;
constexpr bench::Ratio kRatios[] = {
    {"text expansion", "BM_ExpandTextService", "BM_HarfBuzzAndFreeTypeDirectly", 2.0},
};

}  // namespace
}  // namespace zelta

int main(int argc, char** argv) {
  return zelta::bench::RunBenchmarksWithRatios(argc, argv, zelta::kRepetitions, zelta::kRatios);
}
