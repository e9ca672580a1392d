/*
 * Pins down how OutputFile turns positioned writes, seeks and reads into calls on a sink, and what
 * it reports when the sink fails. Recent bytes stay in an in-memory window: patches inside it cost
 * no sink call, while Flush, Close or a write that outgrows the window pushes data out. A failed
 * write can therefore surface long after the Write call, which is why Status is read after Flush
 * and Close. Some tests count and fail sink calls through a SinkLog; others go through the C
 * runtime and check real files.
 */
#include "plugin/writer/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/writer/movie_writer.h"
#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::MemoryOpener;
using testing::SinkLog;
using testing::TempDir;

// Access flags are weighed in the order write, update, append, and the last one present decides:
// write plus update gives r+, update plus append gives a. The letters for text and binary follow,
// t before b. No flags at all give an empty text.
TEST(OutputFileTest, ModeTextFollowsTheFlagsLastAccessFlagWins) {
  const struct {
    std::uint32_t flags;
    const char* mode;
  } cases[] = {
      {OpenWrite | OpenBinary, "wb"},
      {OpenWrite, "w"},
      {OpenUpdate, "r+"},
      {OpenWrite | OpenUpdate, "r+"},
      {OpenUpdate | OpenAppend, "a"},
      {OpenWrite | OpenText, "wt"},
      {OpenAppend | OpenText | OpenBinary, "atb"},
      {OpenUpdate | OpenText | OpenBinary, "r+tb"},  // the longest text
      {0, ""},
  };
  for (const auto& entry : cases) {
    EXPECT_STREQ(ModeTextOf(entry.flags).text, entry.mode) << std::hex << entry.flags;
  }
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("movie.zmv"), 0);
  EXPECT_EQ(log->mode, "wb");
  EXPECT_EQ(log->path, "movie.zmv");
}

TEST(OutputFileTest, NameKeepsAtMost255Characters) {
  OutputFile file;
  EXPECT_STREQ(file.Name(), "");
  const std::string longName(300, 'n');
  file.SetName(longName.c_str());
  EXPECT_EQ(std::string(file.Name()), std::string(255, 'n'));
}

// Writes, patches and reads through the C runtime: the bytes on disk must be exactly those
// the calls describe, including a zero-filled gap after a seek past the end.
TEST(OutputFileTest, RealFileWritePatchGapReadAndAppend) {
  TempDir dir;
  const std::string path = dir.Path("out.bin").string();
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(path.c_str(), OpenWrite | OpenBinary));
    file.Write("abcdef", 6);
    EXPECT_EQ(file.Tell(), 6);
    // Seek takes an offset and an origin, 0 for the start, 1 for the current position and 2 for
    // the end, and returns the new position.
    EXPECT_EQ(file.Seek(1, 0), 1);
    file.Write("XY", 2);
    EXPECT_EQ(file.Seek(0, 2), 6);
    // From the end at 6, two forward is 8; the next byte lands there, offsets 6 and 7 become the
    // zero gap, and the size grows to 9.
    EXPECT_EQ(file.Seek(2, 1), 8);
    file.Write("!", 1);
    EXPECT_EQ(file.Size(), 9);
    EXPECT_EQ(file.Seek(0, 0), 0);
    file.Write("A", 1);
    EXPECT_EQ(file.Size(), 9) << "size is the largest position seen, not the last";
    file.Close();
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_FALSE(file.Failed());
  }
  EXPECT_EQ(testing::ReadFile(path), (Bytes{'A', 'X', 'Y', 'd', 'e', 'f', 0, 0, '!'}));

  OutputFile update;
  ASSERT_TRUE(update.Open(path.c_str(), OpenUpdate | OpenBinary));
  char head[4] = {};
  EXPECT_EQ(update.Read(head, 3), 3);
  EXPECT_EQ(std::string(head), "AXY");
  // No seek lies between this write and the read before it: both share the position, now 3, so D
  // replaces the d there.
  update.Write("D", 1);
  EXPECT_EQ(update.Seek(-1, 2), 8);
  char last = 0;
  EXPECT_EQ(update.Read(&last, 4), 1) << "a read at the end moves only as far as there are bytes";
  EXPECT_EQ(last, '!');
  update.Close();
  EXPECT_FALSE(update.Failed());

  OutputFile append;
  ASSERT_TRUE(append.Open(path.c_str(), OpenAppend | OpenBinary));
  // In append mode this seek does not decide where the byte goes; the plus sign still lands after
  // the exclamation mark.
  append.Seek(0, 0);
  append.Write("+", 1);
  append.Close();
  EXPECT_EQ(testing::ReadFile(path), (Bytes{'A', 'X', 'Y', 'D', 'e', 'f', 0, 0, '!', '+'}));
}

TEST(OutputFileTest, SeekingBackInsideTheWindowCostsNoSinkCall) {
  auto log = std::make_shared<SinkLog>();
  OutputFile file(MemoryOpener(log));
  ASSERT_TRUE(file.Open("memory", OpenWrite | OpenBinary));
  // These 40,000 bytes and the 1,000 appended below fit in the window together, so each patch is a
  // change in memory and the single sink write comes at Close.
  const Bytes block(40000, 0x11);
  file.Write(block.data(), static_cast<std::int32_t>(block.size()));
  for (std::int32_t patch = 0; patch < 1000; ++patch) {
    const std::int32_t end = file.Tell();
    file.Seek(patch * 7, 0);
    file.Write("\x22\x33", 2);
    file.Seek(end, 0);
    file.Write("\x44", 1);
  }
  EXPECT_EQ(log->writes, 0);
  file.Close();
  EXPECT_EQ(log->writes, 1);
  ASSERT_EQ(log->bytes.size(), 41000u);
  EXPECT_EQ(log->bytes[0], 0x22);
  EXPECT_EQ(log->bytes[7 * 999 + 1], 0x33);
  EXPECT_EQ(log->bytes[40000], 0x44);
}

// Each tag's header is patched after its content, as EndTag does; 100,000 of them must not
// cost more than one sink write per 64 KiB of file.
TEST(OutputFileTest, HundredThousandSmallTagsCostOneWritePer64KiB) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("movie.zmv"), 0);
  writer.WriteHeader(3, 15, MovieRect{0, 800, 0, 600});
  for (std::int32_t tag = 0; tag < 100000; ++tag) {
    // The modulo keeps ids within 1 to 65535. An id of 0 would leave out the two id bytes, and the
    // size below counts on 7 bytes per tag: 2 for the header, 1 for flags, 2 for the depth and 2
    // for the id.
    writer.Place(tag % 65535 + 1, 16383, 0, nullptr);
  }
  writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
  const std::size_t size = log->bytes.size();
  ASSERT_EQ(size, 19u + 100000u * 7u + 2u + 2u);
  // Rounded up: 700,023 bytes in pieces of 65,536 are 11. The 3 extra writes leave room for work
  // such as the header patch in Finish, far behind the last bytes.
  const std::size_t pieces = (size + OutputFile::kSinkPiece - 1) / OutputFile::kSinkPiece;
  EXPECT_LE(static_cast<std::size_t>(log->writes), pieces + 3) << "size " << size;
  const auto tags = testing::ParseTags(log->bytes, 19);
  ASSERT_EQ(tags.size(), 100002u);
  EXPECT_EQ(tags[54321].code, 26u);
  EXPECT_EQ(tags[54321].length, 5u);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::Ok);
}

TEST(OutputFileTest, PatchFarBehindTheWindowLandsInTheFile) {
  auto log = std::make_shared<SinkLog>();
  OutputFile file(MemoryOpener(log));
  ASSERT_TRUE(file.Open("memory", OpenWrite | OpenBinary));
  file.Write("\0\0\0\0", 4);
  // More than three windows of data push the first four bytes out of memory, so the patch has to
  // go back into the sink, and the last byte must then return to the end without disturbing what
  // lies between.
  const Bytes block(3 * OutputFile::kWindowCapacity + 123, 0x5A);
  file.Write(block.data(), static_cast<std::int32_t>(block.size()));
  const std::int32_t end = file.Tell();
  file.Seek(0, 0);
  file.Write("\x01\x02\x03\x04", 4);
  file.Seek(end, 0);
  file.Write("\x7F", 1);
  file.Close();
  ASSERT_EQ(log->bytes.size(), block.size() + 5);
  EXPECT_EQ(log->bytes[0], 1);
  EXPECT_EQ(log->bytes[3], 4);
  EXPECT_EQ(log->bytes[4], 0x5A);
  EXPECT_EQ(log->bytes[log->bytes.size() - 2], 0x5A);
  EXPECT_EQ(log->bytes.back(), 0x7F);
  EXPECT_LE(log->writes, 8);
}

TEST(OutputFileTest, WithoutAStreamEverythingIsIgnored) {
  OutputFile file(testing::FailingOpener());
  EXPECT_FALSE(file.Open("anything", OpenWrite | OpenBinary));
  EXPECT_EQ(file.Status(), FileStatus::OpenFailed);
  file.Write("abc", 3);
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_EQ(file.Seek(10, 0), 0);
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0);
  EXPECT_EQ(file.Size(), 0);
  file.Close();
}

TEST(OutputFileTest, OpenFailsForAMissingFolder) {
  TempDir dir;
  OutputFile file;
  EXPECT_FALSE(file.Open(dir.Path("missing/out.zmv").string().c_str(), OpenWrite | OpenBinary));
  EXPECT_EQ(file.Status(), FileStatus::OpenFailed);
}

// A failure is remembered even when later calls succeed, and is never replaced by a later one.
TEST(OutputFileTest, FailuresAreStickyAndFirstOneWins) {
  auto log = std::make_shared<SinkLog>();
  OutputFile file(MemoryOpener(log));
  ASSERT_TRUE(file.Open("memory", OpenWrite | OpenBinary));
  file.Write("abc", 3);
  EXPECT_EQ(file.Status(), FileStatus::Ok) << "still in memory";
  log->failWrites = true;
  file.Flush();
  EXPECT_EQ(file.Status(), FileStatus::WriteFailed);
  log->failWrites = false;
  log->failClose = true;
  file.Write("d", 1);
  file.Close();
  EXPECT_EQ(file.Status(), FileStatus::WriteFailed);
  EXPECT_TRUE(file.Failed());

  const struct {
    const char* name;
    void (*act)(OutputFile&, SinkLog&);
    FileStatus expected;
  } cases[] = {
      {"close",
       [](OutputFile& f, SinkLog& l) {
         l.failClose = true;
         f.Close();
       },
       FileStatus::CloseFailed},
      {"flush",
       [](OutputFile& f, SinkLog& l) {
         l.failFlush = true;
         f.Flush();
       },
       FileStatus::FlushFailed},
      {"seek before start", [](OutputFile& f, SinkLog&) { EXPECT_EQ(f.Seek(-1, 0), 0); },
       FileStatus::SeekFailed},
      {"unknown origin", [](OutputFile& f, SinkLog&) { EXPECT_EQ(f.Seek(5, 7), 0); },
       FileStatus::SeekFailed},
      {"negative count", [](OutputFile& f, SinkLog&) { f.Write("x", -1); },
       FileStatus::WriteFailed},
      {"eviction",
       [](OutputFile& f, SinkLog& l) {
         l.failWrites = true;
         // One byte more than the window holds forces data out during Write itself, before any
         // Flush or Close.
         const Bytes block(OutputFile::kWindowCapacity + 1, 1);
         f.Write(block.data(), static_cast<std::int32_t>(block.size()));
       },
       FileStatus::WriteFailed},
  };
  for (const auto& entry : cases) {
    auto caseLog = std::make_shared<SinkLog>();
    OutputFile caseFile(MemoryOpener(caseLog));
    ASSERT_TRUE(caseFile.Open("memory", OpenWrite | OpenBinary));
    entry.act(caseFile, *caseLog);
    EXPECT_EQ(caseFile.Status(), entry.expected) << entry.name;
    // The close case gets here with the file already closed, so a second Close must leave the
    // status as it was.
    caseFile.Close();
    EXPECT_EQ(caseFile.Status(), entry.expected) << entry.name << " after close";
  }
}

TEST(OutputFileTest, FullDiskIsAWriteFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  OutputFile file;
  ASSERT_TRUE(file.Open("/dev/full", OpenWrite | OpenBinary));
  // The five bytes are held in memory and meet the full disk only at Close; the result must still
  // be a write failure, not a close failure.
  file.Write("movie", 5);
  file.Close();
  EXPECT_EQ(file.Status(), FileStatus::WriteFailed);
}

}  // namespace
}  // namespace zelta
