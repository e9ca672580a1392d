/*
 * Takes one movie file through reading, parsing, rendering and PNG writing, and stops at the first
 * stage that fails. Messages gather in one result as the stages run, so a failure's reason comes
 * after the diagnostics and notes that preceded it. The output path is written to only in the last
 * step, once there is a finished image.
 */
#include "tools/zmv-preview/movie_preview_file.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/files/file_identity.h"
#include "host/files/replace_file.h"
#include "tools/zmv-dump/movie_file.h"
#include "tools/zmv-dump/movie_reader.h"

namespace zelta::preview {
namespace {

// A failure leaves what was at path; a device such as /dev/null is written into.
std::optional<std::string> WritePng(cairo_surface_t* image, const std::string& path) {
  return host::ReplaceFileContent(path, [image](const host::ContentSink& write) -> std::optional<std::string> {
    // Cairo takes a plain function pointer, so this lambda captures nothing and receives the sink
    // through the closure argument. A refused piece becomes a write error, which ends the PNG
    // stream and comes back as its status.
    const auto piece = [](void* sink, const unsigned char* data, unsigned int length) {
      const std::string_view bytes(reinterpret_cast<const char*>(data), length);
      return (*static_cast<const host::ContentSink*>(sink))(bytes) ? CAIRO_STATUS_SUCCESS
                                                                    : CAIRO_STATUS_WRITE_ERROR;
    };
    // The closure parameter is a pointer to non-const; piece casts it back to const, so the sink
    // is not changed through it.
    const cairo_status_t written =
        cairo_surface_write_to_png_stream(image, piece, const_cast<host::ContentSink*>(&write));
    if (written != CAIRO_STATUS_SUCCESS) return std::string(cairo_status_to_string(written));
    return std::nullopt;
  });
}

}  // namespace

MoviePreview WriteMoviePreview(const std::string& moviePath, const std::string& pngPath,
                               const RenderSettings& settings) {
  MoviePreview result;
  const auto fail = [&result](PreviewOutcome outcome, std::string message) {
    result.outcome = outcome;
    result.messages.push_back(std::move(message));
    return result;
  };
  // Checked before anything else, because writing the PNG would replace the movie that is its
  // source.
  if (host::AreSameFile(moviePath, pngPath)) {
    return fail(PreviewOutcome::kFileError, "the preview would overwrite the movie " + moviePath);
  }
  std::vector<std::uint8_t> bytes;
  if (const auto unreadable = zmv::ReadMovieFile(moviePath, bytes)) {
    return fail(PreviewOutcome::kFileError, "cannot read " + moviePath + ": " + *unreadable);
  }

  zmv::ParseOptions options;
  // Bitmap fills are drawn from the parsed movie, so the parse must keep their pixels.
  options.keepPixels = true;
  const zmv::ParseResult parsed = zmv::ParseMovie(bytes, options);
  for (const zmv::Diagnostic& diagnostic : parsed.diagnostics) {
    const bool error = diagnostic.severity() == zmv::Severity::Error;
    result.messages.push_back(moviePath + ": " + (error ? "error" : "warning") + ": " +
                              zmv::DescribeDiagnostic(diagnostic));
  }
  // Warnings alone do not stop the preview; they have been added to the messages above.
  if (parsed.HasErrors()) {
    return fail(PreviewOutcome::kUnshowable, moviePath + " is malformed; no preview written");
  }

  const RenderResult rendered = RenderMovie(parsed.movie, settings);
  for (const std::string& note : rendered.notes) result.messages.push_back(moviePath + ": note: " + note);
  if (rendered.image == nullptr) {
    return fail(PreviewOutcome::kUnshowable, moviePath + ": " + rendered.error + "; no preview written");
  }
  if (const auto problem = WritePng(rendered.image.get(), pngPath)) {
    return fail(PreviewOutcome::kFileError, "cannot write " + pngPath + ": " + *problem);
  }
  return result;
}

}  // namespace zelta::preview
