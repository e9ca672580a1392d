/*
 * Drives a MovieWriter through whole exports and compares the resulting bytes and status. A movie
 * runs through Open, header, tags, one EndFrame per frame, WriteEnd, Finish and Close; Finish
 * comes before Close because it fills in the file length and frame count, which are not known when
 * the header is written. Output goes to a real file or to a SinkLog shared with the sink, so its
 * bytes can still be read after the writer is done. Several tests reopen one writer to show that
 * buffered bytes, header positions and failures do not carry over.
 */
#include "plugin/writer/movie_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/writer/writer_test_support.h"

namespace zelta {
namespace {

using testing::Bytes;
using testing::HexOf;
using testing::MemoryOpener;
using testing::SinkLog;

constexpr Rgba kWhite{255, 255, 255, 255};
// The order is minimum x, maximum x, minimum y, maximum y. The header packs it as a 5-bit width
// and four fields of that width: 800 needs 11 signed bits, so 5 + 4 * 11 = 49 bits take 7 bytes.
constexpr MovieRect kFrame{0, 800, 0, 600};

void WriteDriverMovie(MovieWriter& writer) {
  writer.WriteHeader(3, 15, kFrame);
  writer.WriteBackground(kWhite, false);
  writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
}

TEST(MovieWriterTest, MovieWithOnlyTheDriversFrameIs28Bytes) {
  testing::TempDir dir;
  const std::string path = dir.Path("frame.zmv").string();
  MovieWriter writer;
  ASSERT_EQ(writer.Open(path.c_str()), 0);
  WriteDriverMovie(writer);
  // 19 header bytes, 5 for the background, 2 for the frame and 2 for the end make 28, the 1C in
  // the length field. A short tag header is code * 64 + length, low byte first: 43 02 is 0x243,
  // code 9 with 3 bytes, as alpha is left out.
  EXPECT_EQ(HexOf(testing::ReadFile(path)),
            "56 4D 5A 03 1C 00 00 00 58 00 64 00 01 2C 00 00 0F 01 00 43 02 FF FF FF 40 00 00 00");
  EXPECT_EQ(writer.OutputStatus(), FileStatus::Ok);
}

TEST(MovieWriterTest, HeaderFieldsMarkersAndFrameCount) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  writer.WriteHeader(0x104, 0x11E, MovieRect{});  // low bytes only: version 4, 30 frames/s
  writer.WriteProtectMarker();
  writer.WriteShapeMarker();
  writer.WriteBackground(Rgba{1, 2, 3, 4}, true);
  for (int frame = 0; frame < 3; ++frame) writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
  // The empty rectangle needs 9 bits, so the header is 14 bytes and the file 32 (0x20). With alpha
  // the background's length is 4.
  EXPECT_EQ(HexOf(log->bytes),
            "56 4D 5A 04 20 00 00 00 08 00 00 1E 03 00 00 06 40 06 44 02 01 02 03 04 "
            "40 00 40 00 40 00 00 00");
}

// The driver carries on after a failed open: nothing reaches a file, positions count only the
// buffered bytes, and the failure stays visible.
TEST(MovieWriterTest, FailedOpenReportsMinusOneAndTheExportRunsOn) {
  testing::TempDir dir;
  const auto path = dir.Path("missing/movie.zmv");
  MovieWriter writer;
  EXPECT_EQ(writer.Open(path.string().c_str()), -1);
  ASSERT_NE(writer.File(), nullptr);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::OpenFailed);
  // The four bytes count while they sit in the buffer; flushing hands them to a file without a
  // sink, whose own position stays 0.
  writer.Stream().WriteU32(7);
  EXPECT_EQ(writer.Stream().Position(), 4);
  writer.Stream().FlushBuffer();
  EXPECT_EQ(writer.Stream().Position(), 0);
  EXPECT_EQ(writer.WriteShapeMarker(), 0);
  EXPECT_EQ(writer.Place(1, 16383, 0, nullptr), 0);
  WriteDriverMovie(writer);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(writer.OutputStatus(), FileStatus::OpenFailed);

  // The next file opens afresh.
  const auto good = dir.Path("good.zmv");
  EXPECT_EQ(writer.Open(good.string().c_str()), 0);
  WriteDriverMovie(writer);
  EXPECT_EQ(testing::ReadFile(good).size(), 28u);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::Ok);
}

// A sink opened by the caller is written like an opened file; none is a file that could not
// be created.
TEST(MovieWriterTest, OpenSinkWritesThroughTheCallersSink) {
  auto log = std::make_shared<SinkLog>();
  // The opener fails, so success below can only come from the sink passed in.
  MovieWriter writer(testing::FailingOpener());
  ASSERT_EQ(writer.OpenSink(std::make_unique<testing::MemorySink>(log)), 0);
  WriteDriverMovie(writer);
  EXPECT_EQ(log->bytes.size(), 28u);
  EXPECT_TRUE(log->closed);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::Ok);

  EXPECT_EQ(writer.OpenSink(nullptr), -1);
  ASSERT_NE(writer.File(), nullptr);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::OpenFailed);
  WriteDriverMovie(writer);
  EXPECT_EQ(log->bytes.size(), 28u) << "nothing reaches the earlier sink";
}

TEST(MovieWriterTest, FinishWithoutHeaderPatchesNothing) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("first"), 0);
  writer.Finish();
  writer.Close();
  EXPECT_TRUE(log->bytes.empty());

  // Positions of an earlier file's header are not used for the next file.
  ASSERT_EQ(writer.Open("second"), 0);
  WriteDriverMovie(writer);
  ASSERT_EQ(writer.Open("third"), 0);
  // No header is written here: a patch at the second file's length position, offset 4, would
  // overwrite the last colour byte.
  writer.WriteBackground(kWhite, false);
  for (int frame = 0; frame < 5; ++frame) writer.EndFrame();
  writer.WriteEnd();
  writer.Finish();
  writer.Close();
  EXPECT_EQ(HexOf(log->bytes), "43 02 FF FF FF 40 00 40 00 40 00 40 00 40 00 00 00");
}

TEST(MovieWriterTest, BytesBufferedFromAnEarlierFileAreDropped) {
  auto log = std::make_shared<SinkLog>();
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("first"), 0);
  // These bytes are still buffered when the next Open comes; carried over, they would make 32
  // bytes and put EF first.
  writer.Stream().WriteU32(0xDEADBEEF);
  ASSERT_EQ(writer.Open("second"), 0);
  WriteDriverMovie(writer);
  EXPECT_EQ(log->bytes.size(), 28u);
  EXPECT_EQ(log->bytes[0], 0x56);
}

TEST(MovieWriterTest, WriteFailuresAreVisibleAfterClose) {
  auto log = std::make_shared<SinkLog>();
  log->failWrites = true;
  MovieWriter writer(MemoryOpener(log));
  ASSERT_EQ(writer.Open("m"), 0);
  WriteDriverMovie(writer);
  EXPECT_EQ(writer.OutputStatus(), FileStatus::WriteFailed);

  if (std::filesystem::exists("/dev/full")) {
    MovieWriter full;
    ASSERT_EQ(full.Open("/dev/full"), 0);
    WriteDriverMovie(full);
    EXPECT_EQ(full.OutputStatus(), FileStatus::WriteFailed);
  }
}

TEST(MovieWriterTest, DestructorClosesTheFile) {
  auto log = std::make_shared<SinkLog>();
  {
    MovieWriter writer(MemoryOpener(log));
    ASSERT_EQ(writer.Open("m"), 0);
    writer.WriteHeader(3, 15, kFrame);
    writer.Finish();
    // A shape builder is still open when the writer goes out of scope; the sink must be closed all
    // the same, with just the 19 header bytes in it.
    writer.BeginShapeRecords(1, 0, true);
  }
  EXPECT_TRUE(log->closed);
  EXPECT_EQ(log->bytes.size(), 19u);
}

}  // namespace
}  // namespace zelta
