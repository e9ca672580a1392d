// A file is known by its identity, not by how its path is spelt.
#include "host/files/file_identity.h"

#include <gtest/gtest.h>

#include "tests/support/temporary_folder.h"

namespace zelta::host::testing {
namespace {

class FileIdentityTest : public TemporaryFolderTest {};

TEST_F(FileIdentityTest, SpellingsAndLinksOfOneFileAreTheSameFile) {
  const std::filesystem::path document = folder_ / "doc.json";
  WriteText(document, "{}");
  WriteText(folder_ / "copy.json", "{}");
  // The folder must really exist, because POSIX systems look up "a" before they follow the "..".
  std::filesystem::create_directories(folder_ / "a");

  EXPECT_TRUE(AreSameFile(document, document));
  EXPECT_TRUE(AreSameFile(document, folder_ / "a" / ".." / "doc.json"));
  EXPECT_TRUE(AreSameFile(document, folder_ / "." / "doc.json"));
  EXPECT_FALSE(AreSameFile(document, folder_ / "copy.json"));  // equal content, other file
  EXPECT_FALSE(AreSameFile(document, folder_ / "missing.json"));
  // A missing file has no identity, so it does not even equal itself; two absent identities must
  // not be compared as a match.
  EXPECT_FALSE(AreSameFile(folder_ / "missing.json", folder_ / "missing.json"));
  EXPECT_EQ(IdentityOf(folder_ / "missing.json"), std::nullopt);

  // A hard link is a second name for the same file, which comparing resolved paths would not
  // reveal.
  std::filesystem::create_hard_link(document, folder_ / "hard.json");
  EXPECT_TRUE(AreSameFile(document, folder_ / "hard.json"));
#ifndef _WIN32
  // The link's relative text is resolved from the link's own folder, not from the working
  // directory.
  std::filesystem::create_symlink("doc.json", folder_ / "soft.json");
  EXPECT_TRUE(AreSameFile(folder_ / "soft.json", document));
#endif
}

}  // namespace
}  // namespace zelta::host::testing
