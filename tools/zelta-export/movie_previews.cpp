/*
 * Draws each exported movie into its PNG, or, in a build without the drawing library, reports that
 * this cannot be done. ZELTA_EXPORT_PREVIEWS selects one of two sets of the same functions, so
 * callers need no conditional code.
 */
#include "tools/zelta-export/movie_previews.h"

#ifdef ZELTA_EXPORT_PREVIEWS
#include "tools/zmv-preview/movie_preview_file.h"
#endif

namespace zelta::cli {

#ifdef ZELTA_EXPORT_PREVIEWS

bool PreviewsBuiltIn() { return true; }

bool WritePreviews(const std::vector<std::string>& movies, const std::vector<std::string>& pngs, double scale,
                   HostOutput& output) {
  preview::RenderSettings settings;
  settings.scale = scale;
  bool allWritten = true;
  // The lists are paired by index, and the shorter one ends the loop.
  for (std::size_t i = 0; i < movies.size() && i < pngs.size(); ++i) {
    const preview::MoviePreview drawn = preview::WriteMoviePreview(movies[i], pngs[i], settings);
    const bool written = drawn.outcome == preview::PreviewOutcome::kWritten;
    for (std::size_t m = 0; m < drawn.messages.size(); ++m) {
      // Only the last message of a failed drawing is marked as the error: of three, the first two
      // are printed as notes.
      const bool failure = !written && m + 1 == drawn.messages.size();
      output.Error((failure ? "error: " : "") + drawn.messages[m]);
    }
    if (written) {
      output.Line("wrote " + pngs[i]);
    } else {
      allWritten = false;
    }
  }
  return allWritten;
}

#else

bool PreviewsBuiltIn() { return false; }

bool WritePreviews(const std::vector<std::string>&, const std::vector<std::string>& pngs, double,
                   HostOutput& output) {
  // With nothing to draw, nothing has failed.
  if (pngs.empty()) return true;
  output.Error("error: previews are not available in this build");
  return false;
}

#endif

}  // namespace zelta::cli
