/*
 * Checks how the files of an export are found by comparing the state before and after it.
 * LayerFilePrefix and LayerFileNumber tie a layer file's name to the target's. A WrittenFiles
 * object notes the state when it is built and Find lists what differs from that, so it has to be
 * built before the export writes.
 */
#include "tools/zelta-export/written_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/utf8_path.h"

namespace zelta::cli {
namespace {

TEST(WrittenFiles, LayerFilesAreNamedAfterTheTargetsFileName) {
  EXPECT_EQ(LayerFilePrefix("out/name.zmv"), "out/name");
  EXPECT_EQ(LayerFilePrefix("out/name.ZMV"), "out/name");
  EXPECT_EQ(LayerFilePrefix("dir.zmv/name.zmv"), "dir.zmv/name");
  EXPECT_EQ(LayerFilePrefix("dir.zmv/name"), "dir.zmv/name");
  EXPECT_EQ(LayerFilePrefix("C:\\a.zmv\\b.zmv"), "C:\\a.zmv\\b");
  // Both endings go, not just the last one.
  EXPECT_EQ(LayerFilePrefix("name.zmv.zmv"), "name");

  EXPECT_EQ(LayerFileNumber("name_lyr12.zmv", "name"), 12u);
  EXPECT_EQ(LayerFileNumber("name_lyr1.zmv", "name"), 1u);
  EXPECT_FALSE(LayerFileNumber("name_lyr.zmv", "name"));
  EXPECT_FALSE(LayerFileNumber("name_lyr1a.zmv", "name"));
  EXPECT_FALSE(LayerFileNumber("other_lyr1.zmv", "name"));
  EXPECT_FALSE(LayerFileNumber("name_lyr1.ZMV", "name"));
  // The number is above 4294967295, the largest 32-bit unsigned value, and is refused, not
  // wrapped.
  EXPECT_FALSE(LayerFileNumber("name_lyr99999999999.zmv", "name"));
}

class WrittenFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zelta-written-files-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path(const std::string& name) const { return host::PathToUtf8(folder_ / name); }
  void Write(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of the statement, so the content is in the file when
    // Find looks.
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }

  std::filesystem::path folder_;
};

TEST_F(WrittenFilesTest, OnlyFilesThatAppearedOrChangedCount) {
  Write("name_lyr1.zmv", "old");
  Write("name_lyr2.zmv", "old");
  Write("unrelated.zmv", "old");
  const WrittenFiles files(Path("name.zmv"));
  EXPECT_TRUE(files.Find().empty());

  // The content grows from 3 to 13 bytes, so the size differs even if both writes get the same
  // time stamp.
  Write("name_lyr2.zmv", "newer content");
  Write("name_lyr3.zmv", "new");
  Write("unrelated.zmv", "changed too");
  // In the order the plug-in writes them: the highest number first.
  EXPECT_EQ(files.Find(), (std::vector<std::string>{Path("name_lyr3.zmv"), Path("name_lyr2.zmv")}));

  // A new object takes the layer files as already there, so only name.zmv counts.
  const WrittenFiles single(Path("name.zmv"));
  Write("name.zmv", "movie");
  EXPECT_EQ(single.Find(), std::vector<std::string>{Path("name.zmv")});
}

}  // namespace
}  // namespace zelta::cli
