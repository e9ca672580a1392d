// Separate layer files: each layer's movie against that layer drawn alone, over the frame
// the whole document gives every file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/core/host_session.h"
#include "tests/fidelity/fidelity_fixture.h"

namespace zelta::fidelity {
namespace {

class LayerFilesFidelityTest : public FidelityTest {};

TEST_F(LayerFilesFidelityTest, EachLayerFileShowsItsLayer) {
  auto load = LoadDocument(FixtureFolder() / "depth_layers.json");
  ASSERT_TRUE(load.has_value());
  host::HostSession::Instance().OpenDocument(std::move(load->document));
  const ExportChoices choices;
  ASSERT_TRUE(ExportOpenDocument(choices, {host::SetCheck(kSeparateFilesCheck, true)}).has_value());
  const host::Document& document = *host::HostSession::Instance().CurrentDocument();
  int compared = 0;
  for (int layer = 0; layer < document.LayerCount(); ++layer) {
    // Layer files are numbered from the bottom layer up.
    const std::string file = "movie_lyr" + std::to_string(document.LayerCount() - layer) + ".zmv";
    if (!document.LayerAt(layer)->visible) {
      EXPECT_FALSE(std::filesystem::exists(Scratch() / file)) << "a hidden layer got " << file;
      continue;
    }
    SCOPED_TRACE(file);
    const auto movie = DrawMovie(ScratchPath(file), choices.scale);
    const auto drawn = DrawDocument(choices, layer);
    if (!movie || !drawn) continue;
    ExpectAgreement("fixture depth_layers.json, " + file, {*drawn, *movie}, VectorArt());
    ++compared;
  }
  EXPECT_EQ(compared, 3);
}

}  // namespace
}  // namespace zelta::fidelity
