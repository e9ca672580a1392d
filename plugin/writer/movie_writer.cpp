/*
 * Drives the writing of a movie from opening the output to patching the header, with every byte
 * going through one TagStream attached to the owned OutputFile. WriteHeader leaves zeros for the
 * file length and frame count and records their positions; EndFrame counts frames, and Finish
 * seeks back to fill both in. A shape spans several calls: the definition opens its tag,
 * BeginShapeRecords makes the builder, AddEdge feeds it and closes the tag at the end of the
 * shape, and EndSubPath lets the builder go. Opening another file resets this state.
 */
#include "plugin/writer/movie_writer.h"

#include <algorithm>
#include <new>
#include <utility>

#include "plugin/writer/jpeg_bitmap.h"
#include "plugin/writer/lossless_bitmap.h"
#include "plugin/writer/placement_tags.h"
#include "plugin/writer/shape_definition.h"
#include "plugin/writer/tag_codes.h"

namespace zelta {
namespace {

constexpr std::uint8_t kSignature[3] = {0x56, 0x4D, 0x5A};

}  // namespace

MovieWriter::MovieWriter(SinkOpener opener, ShapeBuilderAllocator allocateBuilder)
    : opener_(std::move(opener)), allocateBuilder_(std::move(allocateBuilder)) {}

MovieWriter::~MovieWriter() {
  // The builder was made over the stream and the stream points at the file, so they are let go in
  // that order. Left to the members' own destruction, the file would go before the builder.
  shapeBuilder_.reset();
  stream_.Attach(nullptr);
  file_.reset();
}

OutputFile* MovieWriter::StartFile() {
  // Detached first, so that the stream never points at a file already deleted.
  stream_.Attach(nullptr);
  file_.reset();
  // Positions recorded for an earlier file, and a shape it left open, mean nothing in this one.
  shapeBuilder_.reset();
  outOfMemory_ = false;
  fileLengthPosition_ = -1;
  frameCountPosition_ = -1;
  file_.reset(new (std::nothrow) OutputFile(opener_));
  return file_.get();
}

std::int32_t MovieWriter::Open(const char* path) {
  OutputFile* file = StartFile();
  if (file == nullptr) return -1;
  const bool opened = file->Open(path, OpenWrite | OpenBinary);
  // Attached even when it did not open: the bytes are then accepted and dropped.
  stream_.Attach(file);
  return opened ? 0 : -1;
}

std::int32_t MovieWriter::OpenSink(std::unique_ptr<FileSink> sink) {
  OutputFile* file = StartFile();
  if (file == nullptr) return -1;
  const bool opened = file->Adopt(std::move(sink));
  stream_.Attach(file);
  return opened ? 0 : -1;
}

OutputFile* MovieWriter::File() { return file_.get(); }

std::int32_t MovieWriter::WriteHeader(std::int32_t version, std::int32_t frameRate,
                                      const MovieRect& frame) {
  for (const std::uint8_t byte : kSignature) stream_.WriteU8(byte);
  stream_.WriteU8(static_cast<std::uint32_t>(version));
  // The positions are taken just before the placeholders, because the rectangle between them need
  // not have a fixed size.
  fileLengthPosition_ = stream_.Position();
  stream_.WriteU32(0);
  stream_.WriteRect(frame);
  // The low byte of the rate goes into the high byte of the field: 24 becomes 0x1800, and 256
  // would become 0.
  stream_.WriteU16((static_cast<std::uint32_t>(frameRate) & 0xFFu) << 8);
  frameCountPosition_ = stream_.Position();
  stream_.WriteU16(0);
  frameCount_ = 0;
  return 0;
}

std::int32_t MovieWriter::WriteBackground(const Rgba& colour, bool withAlpha) {
  stream_.BeginTag(TagBackground, kShortTag);
  stream_.WriteColour(colour, withAlpha);
  stream_.EndTag();
  return 0;
}

std::int32_t MovieWriter::BeginShapeRecords(std::int32_t fillCount, std::int32_t lineCount,
                                            bool create) {
  // A builder that already exists is kept, and the new counts are then ignored. With create false
  // the call only reports whether there is one.
  if (create && shapeBuilder_ == nullptr) {
    // The index widths follow the style counts the definition tag wrote, which are clamped.
    if (allocateBuilder_) {
      shapeBuilder_ = allocateBuilder_(stream_, std::clamp(fillCount, 0, kMaxFillStyles),
                                       std::clamp(lineCount, 0, kMaxLineStyles));
    }
    // The definition tag is open and can never be completed now.
    if (shapeBuilder_ == nullptr) outOfMemory_ = true;
  }
  return shapeBuilder_ != nullptr ? 0 : 1;
}

std::int32_t MovieWriter::AddEdge(const QuadCurve* edge, std::int32_t lineStyle,
                                  std::int32_t fillStyle0, std::int32_t fillStyle1,
                                  bool endOfShape) {
  // Edges without a builder are dropped and still report 0; a builder that could not be made shows
  // in OutOfMemory().
  if (shapeBuilder_ == nullptr) return 0;
  if (edge != nullptr) shapeBuilder_->AddEdge(*edge, lineStyle, fillStyle0, fillStyle1);
  if (endOfShape) {
    // The end record belongs to the shape's data, so it is written before the tag is closed. The
    // builder itself stays until EndSubPath releases it.
    shapeBuilder_->EndShape();
    stream_.EndTag();
  }
  return 0;
}

void MovieWriter::EndSubPath(bool release) {
  if (release) shapeBuilder_.reset();
}

std::int32_t MovieWriter::EndFrame() {
  stream_.BeginTag(TagFrame, kShortTag);
  stream_.EndTag();
  // Counted as unsigned, where running past the largest value wraps instead of being undefined.
  frameCount_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameCount_) + 1u);
  return 0;
}

std::int32_t MovieWriter::WriteShapeMarker() {
  stream_.BeginTag(TagShapeMarker, kShortTag);
  stream_.EndTag();
  return 0;
}

std::int32_t MovieWriter::WriteProtectMarker() {
  stream_.BeginTag(TagProtectMarker, kShortTag);
  stream_.EndTag();
  return 0;
}

std::int32_t MovieWriter::BeginShapeDefinition(std::int32_t id, const MovieRect& bounds,
                                               const StyleTable& styles) {
  BeginShapeDefinitionTag(stream_, id, bounds, styles);
  return 0;
}

std::int32_t MovieWriter::PlaceSimple(std::int32_t id, std::int32_t depth,
                                      const FixedMatrix* matrix) {
  WriteSimplePlacementTag(stream_, id, depth, matrix);
  return 0;
}

std::int32_t MovieWriter::Place(std::int32_t id, std::int32_t depth, std::int32_t clipDepth,
                                const FixedMatrix* matrix) {
  WritePlacementTag(stream_, id, depth, clipDepth, matrix);
  return 0;
}

std::int32_t MovieWriter::WriteLosslessBitmap(std::int32_t id, BitmapBuffer& buffer,
                                              bool alphaAllowed) {
  WriteLosslessBitmapTag(stream_, id, buffer, alphaAllowed);
  return 0;
}

std::int32_t MovieWriter::WriteJpegBitmap(std::int32_t id, const BitmapBuffer& buffer,
                                          std::int32_t quality, bool alphaAllowed) {
  WriteJpegBitmapTag(stream_, id, buffer, quality, alphaAllowed);
  return 0;
}

std::int32_t MovieWriter::WriteEnd() {
  // Written as a bare code, without the BeginTag and EndTag pair the other tags use.
  stream_.WriteU16(TagEnd);
  return 0;
}

std::int32_t MovieWriter::Finish() {
  // Without a header there is nothing to patch; seeking to an unrecorded position would
  // overwrite whatever lies there.
  if (fileLengthPosition_ >= 0) {
    // Read before any seeking, while the stream still stands at the end of the data, so this is
    // the full length.
    const std::int32_t length = stream_.Position();
    stream_.SeekTo(fileLengthPosition_);
    stream_.WriteU32(static_cast<std::uint32_t>(length));
  }
  if (frameCountPosition_ >= 0) {
    // The stream is left just after the frame count, not at the end, so a tag written after Finish
    // would overwrite the start of the movie.
    stream_.SeekTo(frameCountPosition_);
    stream_.WriteU16(static_cast<std::uint32_t>(frameCount_));
  }
  stream_.FlushBuffer();
  return 0;
}

std::int32_t MovieWriter::Close() {
  // The file object is kept after closing, so that OutputStatus can still ask it for its state.
  if (file_ != nullptr) file_->Close();
  return 0;
}

std::int32_t MovieWriter::EndOpenShape() {
  if (shapeBuilder_ == nullptr) return 0;
  AddEdge(nullptr, 0, 0, 0, true);
  // Releasing the builder makes a second call do nothing, so the tag is not closed twice.
  EndSubPath(true);
  return 0;
}

FileStatus MovieWriter::OutputStatus() const {
  return file_ != nullptr ? file_->Status() : FileStatus::OpenFailed;
}

}  // namespace zelta
