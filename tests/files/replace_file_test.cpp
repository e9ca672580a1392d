// Replacing a file: what is at the target afterwards, for every kind of target and outcome.
#include "host/files/replace_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/device_node.h"
#include "tests/support/temporary_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace zelta::host::testing {
namespace {

// Each test names the whole expected folder listing where it can, so a temporary file left beside
// the target makes the comparison fail.
class ReplaceFileTest : public TemporaryFolderTest {
 protected:
  std::filesystem::path Target() const { return folder_ / "out.png"; }
};

// Writes the content in two pieces, then answers the outcome.
ContentProducer TwoPieces(const std::string& first, const std::string& second,
                          std::optional<std::string> outcome = std::nullopt) {
  // The strings are captured by value because the producer runs after this function has returned,
  // when references to its arguments could dangle.
  return [=](const ContentSink& write) {
    write(first);
    write(second);
    return outcome;
  };
}

TEST_F(ReplaceFileTest, AMissingOrExistingFileGetsTheWholeContent) {
  // An empty optional means success; a string is the reason for the failure.
  EXPECT_EQ(ReplaceFileContent(Target(), TwoPieces("new ", "image")), std::nullopt);
  EXPECT_EQ(ReadText(Target()), "new image");
  // The second content is shorter than the first, so writing over the old bytes without cutting
  // the file would leave a visible tail.
  EXPECT_EQ(ReplaceFileContent(Target(), std::string_view("second")), std::nullopt);
  EXPECT_EQ(ReadText(Target()), "second");
  // Empty content is a valid replacement and leaves an empty file, not the old one.
  EXPECT_EQ(ReplaceFileContent(Target(), std::string_view("")), std::nullopt);
  EXPECT_EQ(ReadText(Target()), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.png"});
}

TEST_F(ReplaceFileTest, AFailedRunLeavesTheTargetAsItWasAndNoTemporaryFile) {
  struct Case {
    const char* name;
    ContentProducer produce;
    const char* message;
  };
  const Case cases[] = {
      {"the producer fails after writing a part", TwoPieces("half of ", "it", "drawing failed"),
       "drawing failed"},
      {"the producer fails before writing", TwoPieces("", "", "nothing to write"),
       "nothing to write"},
  };
  for (const bool targetExists : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (targetExists ? ", existing target" : ", no target"));
      // Each case starts without the target, whatever the case before left there; removing a
      // missing file is no error.
      std::filesystem::remove(Target());
      if (targetExists) WriteText(Target(), "the old image");
      // The producer's own message must come back unchanged, even though part of the content was
      // already written.
      EXPECT_EQ(ReplaceFileContent(Target(), c.produce), std::optional<std::string>(c.message));
      if (targetExists) {
        EXPECT_EQ(ReadText(Target()), "the old image");
        EXPECT_EQ(Entries(), std::vector<std::string>{"out.png"});
      } else {
        EXPECT_TRUE(Entries().empty());
      }
    }
  }
  // A producer that throws loses nothing either.
  WriteText(Target(), "the old image");
  // The exception must reach the caller as it was thrown, with the temporary file cleaned up on
  // the way out.
  EXPECT_THROW(ReplaceFileContent(Target(),
                           [](const ContentSink& write) -> std::optional<std::string> {
                             write("part");
                             throw std::runtime_error("out of memory");
                           }),
               std::runtime_error);
  EXPECT_EQ(ReadText(Target()), "the old image");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.png"});
}

TEST_F(ReplaceFileTest, FoldersAreRefusedAndMissingFoldersNamed) {
  std::filesystem::create_directories(folder_ / "sub" / "inside");
  const auto folder = ReplaceFileContent(folder_ / "sub", std::string_view("x"));
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, "it is a folder");
  // The refusal must come without emptying or replacing the folder.
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "sub" / "inside"));

  const auto missing = ReplaceFileContent(folder_ / "no such folder" / "out.png", std::string_view("x"));
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->find("cannot create the temporary file"), std::string::npos) << *missing;
  EXPECT_NE(missing->find("no such folder"), std::string::npos) << *missing;
  // The missing folder is reported, not created.
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
}

// Two writers racing for one target: a reader only ever sees one whole content. (On Windows
// an open reader holds a replacement back, so only the writers race there.)
TEST_F(ReplaceFileTest, RacingWritersNeverMix) {
  // Different letters and lengths make a mixture or a shortened file differ from both contents.
  const std::string first(100000, 'a');
  const std::string second(70000, 'b');
  // The target exists before any thread starts, so the reader's first look already finds a whole
  // content.
  WriteText(Target(), first);
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  const auto writer = [&](const std::string& content) {
    for (int i = 0; i < 40; ++i) {
      const auto written = ReplaceFileContent(Target(), [&](const ContentSink& write) {
        // In pieces, so that the writers interleave within one file's writing.
        for (std::size_t at = 0; at < content.size(); at += 4096) {
          // substr shortens the last piece by itself: for 70000 bytes it starts at 69632 and holds
          // 368.
          write(std::string_view(content).substr(at, 4096));
        }
        return std::optional<std::string>();
      });
      if (written) ++failures;
    }
  };
  std::thread one(writer, first);
  std::thread two(writer, second);
#ifndef _WIN32
  std::thread reader([&] {
    while (!done) {
      const std::string seen = ReadText(Target());
      if (seen != first && seen != second) ++failures;
    }
  });
#endif
  // The writers finish before done is set, so the reader keeps looking during all the
  // replacements. It must be joined too before the locals it refers to go away.
  one.join();
  two.join();
  done = true;
#ifndef _WIN32
  reader.join();
#endif
  EXPECT_EQ(failures, 0);
  const std::string last = ReadText(Target());
  // Either writer may come last, so both contents are right here.
  EXPECT_TRUE(last == first || last == second);
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.png"});
}

#ifndef _WIN32

// The file size limit stops the writing part of the way through, as a full disk would.
TEST_F(ReplaceFileTest, AWriteThatFailsPartWayLeavesTheOldFile) {
  WriteText(Target(), "the old image");
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  rlimit small = limit;
  // Only the soft limit is lowered, so it can be raised again without privileges. The first 8192
  // of the 100000 bytes still fit, which makes the failure come after a part is written.
  small.rlim_cur = 8192;
  // By default SIGXFSZ ends the process; while it is ignored, the write fails with EFBIG instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto written = ReplaceFileContent(Target(), std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Limit and handler are put back before the checks, since both apply to the whole test process.
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(written, std::optional<std::string>(std::strerror(EFBIG)));
  EXPECT_EQ(ReadText(Target()), "the old image");
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.png"});
}

TEST_F(ReplaceFileTest, AReplacedFileKeepsItsPermissions) {
  WriteText(Target(), "private");
  std::filesystem::permissions(Target(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
  ASSERT_EQ(ReplaceFileContent(Target(), std::string_view("still private")), std::nullopt);
  // perms::all covers the read, write and execute bits, so set-id and sticky bits are left out of
  // the comparison.
  EXPECT_EQ(std::filesystem::status(Target()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The link stays a link; what it leads to gets the content.
TEST_F(ReplaceFileTest, SymbolicLinksAreFollowed) {
  struct Case {
    const char* name;
    std::filesystem::path link;
    std::filesystem::path leadsTo;  // what the link holds
    std::filesystem::path written;  // where the content must land
  };
  std::filesystem::create_directories(folder_ / "real");
  // The order matters: the chain goes through the link "absolute", which the first case creates.
  // The dangling link's target does not exist yet and must be created by the write.
  const Case cases[] = {
      {"absolute link", folder_ / "absolute", folder_ / "real" / "a.png", folder_ / "real" / "a.png"},
      {"relative link", folder_ / "relative", "real/b.png", folder_ / "real" / "b.png"},
      {"dangling link", folder_ / "dangling", "real/new.png", folder_ / "real" / "new.png"},
      {"chain of links", folder_ / "chain", "absolute", folder_ / "real" / "a.png"},
  };
  WriteText(folder_ / "real" / "a.png", "old a");
  WriteText(folder_ / "real" / "b.png", "old b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_symlink(c.leadsTo, c.link);
    // The case's name serves as the content, so a file written by an earlier case cannot pass for
    // this one, even where two cases share a.png.
    ASSERT_EQ(ReplaceFileContent(c.link, std::string_view(c.name)), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(c.link));
    // The link must hold the same text as before; a relative link may not become an absolute one.
    EXPECT_EQ(std::filesystem::read_symlink(c.link), c.leadsTo);
    EXPECT_EQ(ReadText(c.written), c.name);
  }
  std::vector<std::string> real;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "real")) {
    real.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, hence the sorting. The list also shows that no
  // temporary file stays in the folder the links lead to.
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"a.png", "b.png", "new.png"}));

  // This link names itself, so following it must end in an error instead of going on forever.
  std::filesystem::create_symlink("loop", folder_ / "loop");
  const auto loop = ReplaceFileContent(folder_ / "loop", std::string_view("x"));
  ASSERT_TRUE(loop.has_value());
  EXPECT_NE(loop->find("symbolic links"), std::string::npos) << *loop;
}

// Nothing to replace in a device: it is written into and stays the device.
TEST_F(ReplaceFileTest, DevicesAreWrittenDirectly) {
  const std::optional<std::filesystem::path> null = zelta::testing::DeviceNode(folder_, "null");
  const std::optional<std::filesystem::path> full = zelta::testing::DeviceNode(folder_, "full");
  if (!null || !full) GTEST_SKIP() << "no device nodes of the test's own";
  struct stat before {};
  ASSERT_EQ(::stat(null->c_str(), &before), 0);
  EXPECT_EQ(ReplaceFileContent(*null, std::string_view("swallowed")), std::nullopt);
  // Writes to the full device fail with ENOSPC, and that system message must reach the caller.
  EXPECT_EQ(ReplaceFileContent(*full, std::string_view("no room")),
            std::optional<std::string>(std::strerror(ENOSPC)));
  // A link to a device reaches the device.
  std::filesystem::create_symlink(*null, folder_ / "link");
  EXPECT_EQ(ReplaceFileContent(folder_ / "link", std::string_view("swallowed")), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link"));

  struct stat after {};
  ASSERT_EQ(::stat(null->c_str(), &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  // The same inode number shows that the node itself was kept, not swapped for another device
  // node.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(std::filesystem::status(*full).type(), std::filesystem::file_type::character);
  for (const std::string& name : Entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(ReplaceFileTest, APipeGetsTheContentThroughIt) {
  const std::filesystem::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The reading end is open before the writer comes (so that it need not wait) and never
  // waits itself: a pipe that was wrongly replaced reads as empty instead of hanging.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // The 16 bytes fit into the pipe's buffer, so the write completes although nothing is read until
  // afterwards.
  EXPECT_EQ(ReplaceFileContent(pipe, TwoPieces("through ", "the pipe")), std::nullopt);
  std::string received;
  char buffer[256];
  // read answers 0 once the writing end is closed and the buffer is empty; if a writing end were
  // still open it would answer -1, which ends the loop as well.
  for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(reader);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(Entries(), std::vector<std::string>{"pipe"});
}

#else

TEST_F(ReplaceFileTest, TheNullDeviceIsWrittenDirectly) {
  EXPECT_EQ(ReplaceFileContent("NUL", std::string_view("swallowed")), std::nullopt);
  // "NUL" has no folder part, so a temporary file made beside it would appear in the working
  // directory, not in the test's folder.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find("NUL.tmp"), std::string::npos);
  }
}

#endif

}  // namespace
}  // namespace zelta::host::testing
