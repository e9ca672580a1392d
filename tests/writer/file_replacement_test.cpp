/*
 * Checks that a movie is written to a temporary file beside its target and takes the target's
 * place on commit. Callers prepare a replacement, write and close the sink they receive, then
 * commit or discard. An empty temporary name means there is nothing to move, either because the
 * target is written in place or because the replacement is finished. Later tests cover refused
 * names, the sink for new files, and on POSIX systems permissions and symbolic links.
 */
#include "plugin/writer/file_replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/writer/new_file_sink.h"
#include "tests/writer/writer_test_support.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelta {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

// Old and new contents differ in length as well as bytes, so a file overwritten without truncation
// or written in part is noticed.
const Bytes kOldBytes{'o', 'l', 'd'};
const Bytes kNewBytes{'n', 'e', 'w', ' ', 'm', 'o', 'v', 'i', 'e'};

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every name in the folder, hidden ones and links included, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Writes kNewBytes through the sink and closes it, as the writer does before a commit.
void WriteAndClose(std::unique_ptr<FileSink>& sink) {
  // A fatal assertion leaves just this helper, not the calling test, and requires a void function.
  // It keeps the lines below from using a null sink.
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->WriteAt(0, kNewBytes.data(), kNewBytes.size()));
  EXPECT_TRUE(sink->Close());
  // Destroys the sink too, so nothing holds the file open when it is moved.
  sink.reset();
}

TEST(FileReplacementTest, TheTargetChangesOnlyOnCommitAndNoTemporaryStays) {
  for (const bool existing : {false, true}) {
    for (const bool commit : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (existing ? "existing" : "missing") << " target, "
                                      << (commit ? "commit" : "discard"));
      TempDir dir;
      const fs::path target = dir.Path("movie.zmv");
      if (existing) WriteBytes(target, kOldBytes);
      const auto before = Entries(dir.Path(""));

      FileReplacement replacement;
      std::unique_ptr<FileSink> sink;
      ASSERT_EQ(PrepareReplacement(target.string().c_str(), replacement, sink), PrepareResult::Ready);
      ASSERT_NE(replacement.temporary[0], 0);
      // A rename cannot cross file systems, so the temporary must share the target's folder. The
      // comparison uses the stored target because links in the given path may have been resolved.
      EXPECT_EQ(fs::path(replacement.temporary).parent_path(), fs::path(replacement.target).parent_path());
      WriteAndClose(sink);
      EXPECT_EQ(Entries(dir.Path("")).size(), before.size() + 1) << "the temporary file beside it";
      // Until the commit the target is as it was: absent, or still with its old bytes.
      EXPECT_EQ(fs::exists(target), existing);
      if (existing) {
        EXPECT_EQ(testing::ReadFile(target), kOldBytes);
      }

      if (commit) {
        EXPECT_TRUE(CommitReplacement(replacement));
        EXPECT_EQ(testing::ReadFile(target), kNewBytes);
        EXPECT_EQ(Entries(dir.Path("")), std::vector<std::string>{"movie.zmv"});
      } else {
        DiscardReplacement(replacement);
        EXPECT_EQ(Entries(dir.Path("")), before);
        if (existing) {
        EXPECT_EQ(testing::ReadFile(target), kOldBytes);
      }
      }
      // Commit and discard both clear the name, which makes a further commit a successful no-op.
      EXPECT_EQ(replacement.temporary[0], 0);
      EXPECT_TRUE(CommitReplacement(replacement)) << "nothing left to move";
    }
  }
}

// Two exports to one name write two temporary files; the one moved last wins.
TEST(FileReplacementTest, OfTwoReplacementsTheLastCommittedWins) {
  TempDir dir;
  const std::string target = dir.Path("movie.zmv").string();
  FileReplacement first;
  FileReplacement second;
  std::unique_ptr<FileSink> firstSink;
  std::unique_ptr<FileSink> secondSink;
  ASSERT_EQ(PrepareReplacement(target.c_str(), first, firstSink), PrepareResult::Ready);
  // Prepared while the first is still open, so the two have to find different temporary names.
  ASSERT_EQ(PrepareReplacement(target.c_str(), second, secondSink), PrepareResult::Ready);
  EXPECT_STRNE(first.temporary, second.temporary);
  const Bytes firstBytes{'1'};
  ASSERT_TRUE(firstSink->WriteAt(0, firstBytes.data(), 1));
  ASSERT_TRUE(firstSink->Close());
  WriteAndClose(secondSink);
  // Committed in reverse order of preparation: the first one's single byte must end up in the
  // file, showing that the commit order decides.
  EXPECT_TRUE(CommitReplacement(second));
  EXPECT_TRUE(CommitReplacement(first));
  EXPECT_EQ(testing::ReadFile(target), firstBytes);
  EXPECT_EQ(Entries(dir.Path("")), std::vector<std::string>{"movie.zmv"});
}

TEST(FileReplacementTest, AFolderAMissingFolderOrNoNameCannotBeWrittenAndNothingIsCreated) {
  TempDir dir;
  fs::create_directory(dir.Path("folder.zmv"));
  const fs::path current = fs::current_path();
  // Moves into the test folder so that a file created under a relative name, as the empty target
  // might cause, would appear in the listing checked below.
  fs::current_path(dir.Path(""));
  // An existing folder, a file in a folder that does not exist, and an empty name.
  for (const std::string& target : {dir.Path("folder.zmv").string(), (dir.Path("missing") / "movie.zmv").string(),
                                    std::string()}) {
    SCOPED_TRACE(target);
    FileReplacement replacement;
    std::unique_ptr<FileSink> sink;
    EXPECT_EQ(PrepareReplacement(target.c_str(), replacement, sink), PrepareResult::CannotWrite);
    EXPECT_EQ(sink, nullptr);
    EXPECT_EQ(replacement.temporary[0], 0);
    EXPECT_EQ(Entries(dir.Path("")), std::vector<std::string>{"folder.zmv"});
    EXPECT_TRUE(fs::is_empty(dir.Path("folder.zmv")));
  }
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(current);
}

TEST(FileReplacementTest, ADeviceIsWrittenInPlace) {
#if defined(_WIN32)
  const char* device = "NUL";
#else
  const char* device = "/dev/null";
#endif
  FileReplacement replacement;
  std::unique_ptr<FileSink> sink;
  ASSERT_EQ(PrepareReplacement(device, replacement, sink), PrepareResult::Ready);
  // No temporary: renaming a file onto a device node would replace the node with a regular file,
  // so its bytes go straight to the device.
  EXPECT_EQ(replacement.temporary[0], 0);
  WriteAndClose(sink);
  EXPECT_TRUE(CommitReplacement(replacement));
#if !defined(_WIN32)
  EXPECT_TRUE(fs::is_character_file(device));
#endif
}

TEST(FileReplacementTest, ANameLongerThanItsRoomIsRefusedNotCut) {
  // Already kReplacementNameSize characters long, which leaves no place for a terminating zero.
  const std::string tooLong(kReplacementNameSize, 'x');
  FileReplacement replacement;
  std::unique_ptr<FileSink> sink;
  EXPECT_EQ(PrepareReplacement(tooLong.c_str(), replacement, sink), PrepareResult::NameTooLong);
  EXPECT_EQ(sink, nullptr);
}

// A movie the user may not write stays as it is, although the folder would allow the rename.
TEST(FileReplacementTest, AReadOnlyMovieIsNotReplaced) {
#if !defined(_WIN32)
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file, so none is read-only to it";
#endif
  TempDir dir;
  const fs::path target = dir.Path("movie.zmv");
  WriteBytes(target, kOldBytes);
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  FileReplacement replacement;
  std::unique_ptr<FileSink> sink;
  EXPECT_EQ(PrepareReplacement(target.string().c_str(), replacement, sink), PrepareResult::CannotWrite);
  EXPECT_EQ(Entries(dir.Path("")), std::vector<std::string>{"movie.zmv"});
  EXPECT_EQ(testing::ReadFile(target), kOldBytes);
  // Windows does not delete a read-only file, so write permission returns before the folder has to
  // be cleaned up.
  fs::permissions(target, fs::perms::owner_all);
}

TEST(NewFileSinkTest, AnExistingNameIsNeverOpened) {
  TempDir dir;
  const fs::path path = dir.Path("taken");
  WriteBytes(path, kOldBytes);
  // Starts as the opposite of what is expected, so the call has to set it.
  NewFileResult result = NewFileResult::Created;
  EXPECT_EQ(CreateNewFileSink(path.string().c_str(), kNewFilePermissions, result), nullptr);
  EXPECT_EQ(result, NewFileResult::NameTaken);
  EXPECT_EQ(testing::ReadFile(path), kOldBytes);
  // A missing folder is reported as Failed, distinct from a name that is in use.
  EXPECT_EQ(CreateNewFileSink(dir.Path("no folder/new").string().c_str(), kNewFilePermissions, result),
            nullptr);
  EXPECT_EQ(result, NewFileResult::Failed);

  // Positioned writes past the end leave zeros, and read back.
  std::unique_ptr<FileSink> sink = CreateNewFileSink(dir.Path("new").string().c_str(), kNewFilePermissions, result);
  ASSERT_EQ(result, NewFileResult::Created);
  // Three bytes at offset 2 make a length of 5. Reading 8 bytes from offset 1 then returns the 4
  // that exist: one zero and the text.
  ASSERT_TRUE(sink->WriteAt(2, kOldBytes.data(), kOldBytes.size()));
  EXPECT_EQ(sink->Length(), 5);
  std::uint8_t back[8] = {};
  EXPECT_EQ(sink->ReadAt(1, back, sizeof back), 4);
  EXPECT_EQ(Bytes(back, back + 4), (Bytes{0, 'o', 'l', 'd'}));
  EXPECT_TRUE(sink->Close());
  EXPECT_EQ(testing::ReadFile(dir.Path("new")), (Bytes{0, 0, 'o', 'l', 'd'}));
}

#if !defined(_WIN32)

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  // Keeps the permission bits with set-user, set-group and sticky, and drops the file type that
  // st_mode also carries.
  return status.st_mode & 07777;
}

// A new movie gets what any new file gets; a replaced one keeps the permissions it had.
TEST(FileReplacementTest, PermissionsAreANewFilesOrTheReplacedFiles) {
  // Fixes the mask so the expected mode does not depend on the user's setting: 0666 without 022 is
  // 0644. The old mask is kept because it is process-wide and has to be restored.
  const mode_t mask = ::umask(022);
  TempDir dir;
  const fs::path fresh = dir.Path("fresh.zmv");
  const fs::path kept = dir.Path("kept.zmv");
  WriteBytes(kept, kOldBytes);
  // 0640 differs from the 0644 of a new file, so a replaced file that lost its own mode would be
  // noticed.
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  for (const fs::path& target : {fresh, kept}) {
    FileReplacement replacement;
    std::unique_ptr<FileSink> sink;
    ASSERT_EQ(PrepareReplacement(target.c_str(), replacement, sink), PrepareResult::Ready);
    WriteAndClose(sink);
    ASSERT_TRUE(CommitReplacement(replacement));
  }
  ::umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0644u);
  EXPECT_EQ(ModeOf(kept), 0640u);
}

// Links are followed to the file they name, which is replaced (or created); the links stay.
TEST(FileReplacementTest, LinksAreFollowedAndStay) {
  TempDir dir;
  fs::create_directory(dir.Path("real"));
  const fs::path movie = dir.Path("real") / "movie.zmv";
  WriteBytes(movie, kOldBytes);
  // A relative link is resolved from the folder that holds the link, not from the working
  // directory.
  fs::create_symlink("real/movie.zmv", dir.Path("relative.zmv"));
  fs::create_symlink(dir.Path("relative.zmv"), dir.Path("absolute.zmv"));
  fs::create_symlink("real/new.zmv", dir.Path("dangling.zmv"));
  const struct {
    const char* link;
    fs::path file;
  } cases[] = {
      {"relative.zmv", movie},
      {"absolute.zmv", movie},  // a link to a link
      {"dangling.zmv", dir.Path("real") / "new.zmv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    FileReplacement replacement;
    std::unique_ptr<FileSink> sink;
    ASSERT_EQ(PrepareReplacement(dir.Path(c.link).c_str(), replacement, sink), PrepareResult::Ready);
    // Both sides are normalised, since following a link may leave a different spelling of the same
    // path.
    EXPECT_EQ(fs::path(replacement.target).lexically_normal(), c.file.lexically_normal());
    WriteAndClose(sink);
    ASSERT_TRUE(CommitReplacement(replacement));
    EXPECT_TRUE(fs::is_symlink(dir.Path(c.link)));
    EXPECT_EQ(testing::ReadFile(c.file), kNewBytes);
  }
  // The listings also show that no temporary is left in the links' folder or beside the real
  // files.
  EXPECT_EQ(Entries(dir.Path("")),
            (std::vector<std::string>{"absolute.zmv", "dangling.zmv", "real", "relative.zmv"}));
  EXPECT_EQ(Entries(dir.Path("real")), (std::vector<std::string>{"movie.zmv", "new.zmv"}));
}

TEST(FileReplacementTest, LinksThatLeadNowhereUsefulAreRefused) {
  TempDir dir;
  fs::create_symlink("loop-b", dir.Path("loop-a"));
  fs::create_symlink("loop-a", dir.Path("loop-b"));
  // Each component stays below the system's limit; the whole is longer than the room.
  std::string far = "/";
  while (far.size() <= kReplacementNameSize) far += std::string(200, 'd') + "/";
  fs::create_symlink(far + "movie.zmv", dir.Path("far"));
  // A loop has no file at its end, so it cannot be written; the long link is reported as a name
  // problem.
  const struct {
    const char* link;
    PrepareResult result;
  } cases[] = {{"loop-a", PrepareResult::CannotWrite}, {"far", PrepareResult::NameTooLong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    FileReplacement replacement;
    std::unique_ptr<FileSink> sink;
    EXPECT_EQ(PrepareReplacement(dir.Path(c.link).c_str(), replacement, sink), c.result);
    EXPECT_EQ(sink, nullptr);
  }
  // Refusal leaves the links in place and creates nothing beside them.
  EXPECT_EQ(Entries(dir.Path("")), (std::vector<std::string>{"far", "loop-a", "loop-b"}));
}

#endif

}  // namespace
}  // namespace zelta
