/*
 * Checks how preview images get their names: PreviewFileName turns one movie path into a bare .png
 * name, and PreviewPaths puts such names into a folder or hands back the one file given.
 */
#include "tools/zelta-export/preview_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelta::cli {
namespace {

TEST(PreviewPaths, APreviewIsNamedAfterItsMovie) {
  // The folder part goes, at either kind of slash, and a final .zmv in upper or lower case is
  // replaced; .zmv alone counts as a name, not an ending.
  const std::pair<std::string, std::string> cases[] = {
      {"out/name_lyr2.zmv", "name_lyr2.png"}, {"name.ZMV", "name.png"},     {"a.zmv.d/movie", "movie.png"},
      {"dir\\x.Zmv", "x.png"},                {"keep.zmv.bak", "keep.zmv.bak.png"}, {".zmv", ".zmv.png"},
  };
  for (const auto& [movie, png] : cases) EXPECT_EQ(PreviewFileName(movie), png) << movie;
}

TEST(PreviewPaths, AFolderTakesOnePerMovieAFileTakesTheOne) {
  const std::vector<std::string> movies{"m/a_lyr3.zmv", "m/a_lyr1.zmv"};
  EXPECT_EQ(PreviewPaths("shots", true, movies), (std::vector<std::string>{"shots/a_lyr3.png", "shots/a_lyr1.png"}));
  EXPECT_EQ(PreviewPaths("shots/", true, movies), (std::vector<std::string>{"shots/a_lyr3.png", "shots/a_lyr1.png"}));
  EXPECT_EQ(PreviewPaths("one.png", false, {"m/a.zmv"}), std::vector<std::string>{"one.png"});
}

}  // namespace
}  // namespace zelta::cli
