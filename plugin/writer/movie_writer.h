#pragma once
// Writes one movie file at a time: header, tags and the closing back-patch, over a TagStream
// and the OutputFile it owns.
#include <cstdint>
#include <memory>

#include "plugin/vector/geometry_types.h"
#include "plugin/writer/bitmap_buffer.h"
#include "plugin/writer/output_file.h"
#include "plugin/writer/rgba.h"
#include "plugin/writer/shape_builder.h"
#include "plugin/writer/shape_builder_allocation.h"
#include "plugin/writer/shape_styles.h"
#include "plugin/writer/tag_stream.h"

namespace zelta {

// The operations report 0 (Open -1 when the file cannot be created) whatever the file does:
// a failing disk is seen through OutputStatus(), a shape builder that could not be made
// through OutOfMemory().
class MovieWriter {
 public:
  explicit MovieWriter(SinkOpener opener = OpenStdioSink,
                       ShapeBuilderAllocator allocateBuilder = AllocateShapeBuilder);
  MovieWriter(const MovieWriter&) = delete;
  MovieWriter& operator=(const MovieWriter&) = delete;

  virtual ~MovieWriter();
  virtual std::int32_t Open(const char* path);
  virtual OutputFile* File();
  virtual std::int32_t WriteHeader(std::int32_t version, std::int32_t frameRate,
                                   const MovieRect& frame);
  virtual std::int32_t WriteBackground(const Rgba& colour, bool withAlpha);
  virtual std::int32_t BeginShapeRecords(std::int32_t fillCount, std::int32_t lineCount,
                                         bool create);
  // edge may be null when only the end of the shape is to be written.
  virtual std::int32_t AddEdge(const QuadCurve* edge, std::int32_t lineStyle,
                               std::int32_t fillStyle0, std::int32_t fillStyle1, bool endOfShape);
  virtual void EndSubPath(bool release);
  virtual std::int32_t EndFrame();
  virtual std::int32_t WriteShapeMarker();
  virtual std::int32_t WriteProtectMarker();
  virtual std::int32_t BeginShapeDefinition(std::int32_t id, const MovieRect& bounds,
                                            const StyleTable& styles);
  // A null matrix is "no matrix".
  virtual std::int32_t PlaceSimple(std::int32_t id, std::int32_t depth, const FixedMatrix* matrix);
  virtual std::int32_t Place(std::int32_t id, std::int32_t depth, std::int32_t clipDepth,
                             const FixedMatrix* matrix);
  virtual std::int32_t WriteLosslessBitmap(std::int32_t id, BitmapBuffer& buffer,
                                           bool alphaAllowed);
  virtual std::int32_t WriteJpegBitmap(std::int32_t id, const BitmapBuffer& buffer,
                                       std::int32_t quality, bool alphaAllowed);
  virtual std::int32_t WriteEnd();
  virtual std::int32_t Finish();
  virtual std::int32_t Close();
  // Completes a shape that a converter left open when it stopped in the middle of it (the
  // end-of-shape record and the tag's length), so that later tags land outside it. Nothing
  // happens when no shape is open.
  virtual std::int32_t EndOpenShape();

  // Open over a sink the caller has opened on a new, empty file; null, or no memory for the
  // file's buffer, is a file that cannot be created (-1), with the same consequences.
  std::int32_t OpenSink(std::unique_ptr<FileSink> sink);

  // State of the attached file: its first failure since Open, or OpenFailed when no file
  // object could be made. Still readable after Close.
  FileStatus OutputStatus() const;
  // A shape builder could not be made since the last Open: that shape, and so the file, is
  // incomplete.
  bool OutOfMemory() const { return outOfMemory_; }
  TagStream& Stream() { return stream_; }

 private:
  // Lets go of the earlier file and whatever belonged to it; then a new OutputFile, or null.
  OutputFile* StartFile();

  TagStream stream_;
  std::int32_t fileLengthPosition_ = -1;
  std::int32_t frameCountPosition_ = -1;
  std::int32_t frameCount_ = 0;
  std::unique_ptr<ShapeBuilder> shapeBuilder_;
  std::unique_ptr<OutputFile> file_;
  SinkOpener opener_;
  ShapeBuilderAllocator allocateBuilder_;
  bool outOfMemory_ = false;
};

}  // namespace zelta
