/*
 * Runs one export from start to end. ExportDriver moves the document origin to zero, measures the
 * content and writes one movie, or one per layer, into replacement files. WriteFile frames a movie
 * and calls ExportLayers, which converts complex objects, walks the art and restores the temporary
 * art layer by layer. The steps share an ExportContext, whose first host error stops further
 * layers. At the end the origin is put back and the writer closed, and only then are the
 * replacements committed or discarded.
 */
#include "plugin/export/export_driver.h"

#include <cstring>
#include <memory>
#include <new>

#include "plugin/export/art_walk.h"
#include "plugin/export/complex_objects.h"
#include "plugin/export/export_errors.h"
#include "plugin/export/layer_file_name.h"
#include "plugin/export/temp_art_record.h"
#include "plugin/export/wait_cursor.h"
#include "plugin/shell/host_services.h"
#include "plugin/vector/float_conversions.h"
#include "plugin/vector/movie_limits.h"
#include "plugin/writer/file_replacement.h"
#include "plugin/writer/movie_writer.h"

namespace zelta {
namespace {

using platform::HostError;
using platform::kNoError;

constexpr const char* kProgressText = "Writing Zelta ZMV file...";

// State carried through one export. The errors are kept apart because they act differently:
// hostError stops further layers, while restoreError and fileError are only recorded and let the
// remaining layers and files go on. The writer, settings and target path are borrowed and must
// outlive the context.
struct ExportContext {
  MovieWriter& writer;
  const ExportSettings& settings;
  const char* targetPath;
  char fileName[kFileNameSize] = {};
  bool singleFile = true;
  std::int32_t fileCount = 1;
  platform::HostPoint savedOrigin{0, 0};
  bool originChanged = false;
  float artboardWidth = 0;
  float artboardHeight = 0;
  ContentBounds contentBounds = EmptyContentBounds();
  std::int32_t objectTotal = 0;
  HostError hostError = kNoError;
  HostError fileError = kNoError;
  // Temporary art that could not be removed leaves the document changed: reported when
  // nothing failed before it.
  HostError restoreError = kNoError;
  bool progressShown = false;
};

bool IsContentInRange(const ContentBounds& bounds) {
  // Empty bounds pass without a look at their sides, since no art was seen that could be out of
  // range.
  if (IsEmptyContentBounds(bounds)) return true;
  return IsCoordinateInRange(bounds.left) && IsCoordinateInRange(bounds.top) &&
         IsCoordinateInRange(bounds.right) && IsCoordinateInRange(bounds.bottom);
}

// Prepares the coordinate system in a fixed order: the old origin is saved before it is replaced,
// and the content is scanned after that, so its bounds are measured from the zero origin. Without
// a document suite the artboard size stays 0 and the scan still runs.
void SetUpCoordinates(ExportContext& context) {
  if (const platform::DocumentSuite* document = DocumentSuite()) {
    context.hostError = document->GetDocumentOrigin(&context.savedOrigin);
    platform::DocumentSetup setup{};
    if (context.hostError == kNoError) context.hostError = document->GetDocumentSetup(&setup);
    if (context.hostError == kNoError) {
      // The range is checked in points, before the factor 20 turns them into twips: a width of 612
      // points becomes 12240.
      if (!IsCoordinateInRange(setup.width) || !IsCoordinateInRange(setup.height)) {
        context.hostError = kCoordinateRangeError;
      } else {
        context.artboardWidth = setup.width * 20.0f;
        context.artboardHeight = setup.height * 20.0f;
      }
    }
    if (context.hostError == kNoError) {
      const platform::HostPoint zero{0, 0};
      context.hostError = document->SetDocumentOrigin(&zero);
      context.originChanged = true;
    }
    platform::HostBool modified = 0;
    if (context.hostError == kNoError) context.hostError = document->GetDocumentModified(&modified);
  }
  if (context.hostError == kNoError) {
    context.hostError = ScanContentBounds(context.contentBounds, context.objectTotal);
  }
  if (context.hostError == kNoError && !IsContentInRange(context.contentBounds)) {
    context.hostError = kCoordinateRangeError;
    context.contentBounds = EmptyContentBounds();  // the file still written gets an empty frame
  }
}

// The file of this index, or false when a hidden layer gets none.
bool ChooseFileName(ExportContext& context, std::int32_t fileIndex) {
  // A lone file keeps the target name unchanged, also when layers are separate but there is just
  // one. The copy fits because ExportDriver has already checked the length with FitsFileName.
  if (context.fileCount == 1) {
    std::strcpy(context.fileName, context.targetPath);
    return true;
  }
  if (context.hostError == kNoError) {
    platform::LayerHandle layer = nullptr;
    platform::HostBool visible = 0;
    context.hostError = LayerSuite()->GetNthLayer(fileIndex, &layer);
    if (context.hostError == kNoError) context.hostError = LayerSuite()->GetLayerVisible(layer, &visible);
    if (context.hostError == kNoError && visible == 0) return false;
  }
  // Numbers run against the layer index: of 3 layers, index 0 gets number 3 and index 2 gets
  // number 1. After a host error the name is still built, whatever the layer's visibility.
  return LayerFileName(context.targetPath, context.fileCount - fileIndex, context.fileName);
}

// Walks the visible layers into the current file, or only layer fileIndex when layers are
// separate. The character id and depth belong to the caller and are passed on from layer to layer,
// so the numbering does not start again within a file.
void ExportLayers(ExportContext& context, std::int32_t fileIndex, std::int32_t& characterId,
                  std::int32_t& depth, const MovieFrame& frame) {
  const platform::ArtSuite* arts = ArtSuite();
  const platform::LayerSuite* layers = LayerSuite();
  const platform::UserSuite* user = UserSuite();
  if (arts == nullptr || layers == nullptr || user == nullptr || context.hostError != kNoError) return;

  std::int32_t count = 0;
  context.hostError = layers->CountLayers(&count);
  TempArtRecord& record = TheTempArtRecord();
  for (std::int32_t j = 0; j < count && context.hostError == kNoError; ++j) {
    platform::LayerHandle layer = nullptr;
    platform::HostBool visible = 0;
    context.hostError = layers->GetNthLayer(j, &layer);
    if (context.hostError == kNoError) context.hostError = layers->GetLayerVisible(layer, &visible);
    // A failed query also leaves here, and the loop condition then ends the loop.
    if (context.hostError != kNoError || visible == 0) continue;
    if (!context.singleFile && j != fileIndex) continue;

    user->SetProgressText(kProgressText);
    context.progressShown = true;

    // One record serves every layer, so it is emptied before the next conversion fills it.
    ClearTempArt(record);
    context.hostError = ProcessComplexObjects(record, layer, context.settings);
    platform::ArtHandle first = nullptr;
    if (context.hostError == kNoError) context.hostError = arts->GetFirstArtOfLayer(layer, &first);
    if (context.hostError == kNoError) {
      context.hostError = WalkArt(first, true, context.writer, context.settings, characterId, depth, 0,
                                  frame.originX, frame.originY, context.objectTotal);
    }
    // Runs also after a failed conversion or walk, so that temporary art is not left in the
    // document. The first restore error is kept, and it does not stop the next layer.
    if (record.used) {
      const HostError restored = RestoreTempArt(record, layer);
      if (context.restoreError == kNoError) context.restoreError = restored;
    }
  }
  if (context.progressShown) user->CloseProgress();
}

// The code for what went wrong with this file, or 0: a shape that could not be built leaves
// it incomplete; otherwise a writer or file failure means it could not be written.
HostError FileFailure(MovieWriter& writer, PrepareResult prepared, std::int32_t writerStatus) {
  // The specific causes are tested before the general write error, which could otherwise hide
  // them.
  if (prepared == PrepareResult::NameTooLong) return kPathTooLongError;
  if (writer.OutOfMemory()) return platform::kOutOfMemoryError;
  if (writerStatus != 0 || writer.OutputStatus() != FileStatus::Ok) return kFileWriteError;
  return kNoError;
}

// Writes one movie, from opening its sink to closing it. Each writer step runs only while
// writerStatus is 0, so the first failure skips the rest. The outcome goes into fileError instead
// of being returned.
void WriteFile(ExportContext& context, std::int32_t fileIndex, FileReplacement& output) {
  MovieWriter& writer = context.writer;
  std::unique_ptr<FileSink> sink;
  const PrepareResult prepared = PrepareReplacement(context.fileName, output, sink);
  // A file that cannot be prepared is written nowhere, like one that cannot be opened.
  std::int32_t writerStatus = writer.OpenSink(std::move(sink));
  const MovieFrame frame = ComputeMovieFrame(context.settings.movieSize, context.contentBounds,
                                             context.artboardWidth, context.artboardHeight);
  if (writerStatus == 0) {
    // Only the low byte of fileVersion goes into the header.
    writerStatus = writer.WriteHeader(context.settings.fileVersion & 0xFF, kFrameRate, frame.movieRect);
  }
  if (writerStatus == 0 && context.settings.protectFile != 0) writerStatus = writer.WriteProtectMarker();
  if (writerStatus == 0) writerStatus = writer.WriteBackground(Rgba{255, 255, 255, 255}, false);

  std::int32_t characterId = 0;
  std::int32_t depth = kFirstDepth;
  // The layers are walked even when the header failed: a host error met here takes precedence over
  // the file error in ExportDriver.
  ExportLayers(context, fileIndex, characterId, depth, frame);

  // A failure in the middle of a compound path leaves its shape open.
  writer.EndOpenShape();
  if (writerStatus == 0) {
    writerStatus = writer.EndFrame();
    if (writerStatus == 0) writerStatus = writer.WriteEnd();
    if (writerStatus == 0) writerStatus = writer.Finish();
    if (writerStatus == 0) writerStatus = writer.Close();
  }
  // The writer's operations succeed whatever the disk does; the file itself knows.
  if (context.fileError == kNoError) context.fileError = FileFailure(writer, prepared, writerStatus);
}

// Every file of a successful export replaces what was at its name; after a failure none does.
HostError SettleOutputs(FileReplacement* outputs, std::int32_t count, HostError result) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (result == kNoError) {
      // A failed commit changes the result, so the outputs after it are discarded instead of
      // committed.
      if (!CommitReplacement(outputs[i])) result = kFileWriteError;
    } else {
      DiscardReplacement(outputs[i]);
    }
  }
  return result;
}

}  // namespace

MovieFrame ComputeMovieFrame(std::int32_t movieSize, const ContentBounds& content,
                             float artboardWidth, float artboardHeight) {
  MovieFrame frame{};
  if (movieSize == MatchContent || movieSize == AddBorder) {
    const std::int32_t border = movieSize == AddBorder ? kBorderTwips : 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!IsEmptyContentBounds(content)) {
      width = TruncateToInt32(content.right - content.left);
      height = TruncateToInt32(content.top - content.bottom);
      frame.originX = TruncateToInt32(content.left) * 20;
      frame.originY = TruncateToInt32(content.top) * 20;
    }
    // With left 10, top 200, right 110 and bottom 50 the content is 100 by 150 points and the
    // origin 200, 4000 in twips. MatchContent gives 0 to 2000 and 0 to 3000; AddBorder widens that
    // by 400 on each side, to -400 to 2400 and -400 to 3400. Empty content leaves only the border,
    // or a rectangle of zeros.
    frame.movieRect = {-border, width * 20 + border, -border, height * 20 + border};
  } else {
    // The artboard size is already in twips, so no factor 20 here. The origin is the top edge,
    // since host y runs upward: a height of 792 points arrives as 15840 and becomes both the
    // rectangle's extent and originY.
    frame.movieRect = {0, TruncateToInt32(artboardWidth), 0, TruncateToInt32(artboardHeight)};
    frame.originX = 0;
    frame.originY = TruncateToInt32(artboardHeight);
  }
  return frame;
}

HostError ExportDriver(const char* targetPath, const ExportSettings& settings) {
  // Checked before anything is allocated or changed in the document, so this return needs no
  // cleanup.
  if (!FitsFileName(targetPath)) return kPathTooLongError;
  std::unique_ptr<MovieWriter> writer(new (std::nothrow) MovieWriter());
  if (writer == nullptr) return platform::kOutOfMemoryError;
  SetWaitCursor();

  ExportContext context{*writer, settings, targetPath};
  SetUpCoordinates(context);
  context.singleFile = settings.separateLayerFiles == 0;
  context.fileCount = 1;
  if (!context.singleFile) {
    // A count of 0 means that nothing is written: neither the file loop nor SettleOutputs then
    // touches an output.
    context.fileCount = 0;
    if (context.hostError == kNoError && LayerSuite() != nullptr) {
      context.hostError = LayerSuite()->CountLayers(&context.fileCount);
    }
    if (context.hostError != kNoError) context.fileCount = 0;
  }
  // Refuse names that do not fit before any file is written: the longest number is the first.
  char probe[kFileNameSize];
  if (context.fileCount > 1 && !LayerFileName(targetPath, context.fileCount, probe)) {
    context.hostError = kPathTooLongError;
    context.fileCount = 0;
  }

  // Where each file goes until the export has succeeded.
  std::unique_ptr<FileReplacement[]> outputs;
  if (context.fileCount > 0) {
    outputs.reset(new (std::nothrow) FileReplacement[static_cast<std::size_t>(context.fileCount)]);
    if (outputs == nullptr) {
      context.hostError = platform::kOutOfMemoryError;
      // There is no array now, so the count must drop to 0 before the loop below would index it.
      context.fileCount = 0;
    }
  }

  // In single-file mode the file is written even if a host error is already set; it goes to its
  // replacement, which is discarded at the end.
  for (std::int32_t fileIndex = 0; fileIndex < context.fileCount; ++fileIndex) {
    if (!ChooseFileName(context, fileIndex)) continue;
    WriteFile(context, fileIndex, outputs[fileIndex]);
  }

  // An origin that cannot be put back leaves the document changed: that is a failure too,
  // reported when nothing failed before it.
  HostError restoreError = kNoError;
  // The origin goes back only after the last file, because the scanned bounds and the walk both
  // rely on the zero origin.
  if (context.originChanged) {
    if (const platform::DocumentSuite* document = DocumentSuite()) {
      restoreError = document->SetDocumentOrigin(&context.savedOrigin);
    }
  }
  RestoreCursor();
  // Closes the last file before it is moved into place or removed.
  writer.reset();
  // The order decides which failure is reported: a host error, then temporary art left behind,
  // then the origin, then a file. Any of them makes SettleOutputs discard the outputs, even
  // completely written ones.
  HostError result = context.hostError;
  if (result == kNoError) result = context.restoreError;
  if (result == kNoError) result = restoreError;
  if (result == kNoError) result = context.fileError;
  return SettleOutputs(outputs.get(), context.fileCount, result);
}

}  // namespace zelta
