/*
 * Maps movie paths to the PNG paths of their previews by dropping the movie's folder, changing its
 * extension and joining the name to the preview folder. PreviewThatIsTheDocument runs the same
 * mapping over the names an export could produce, so the check follows any change made to
 * PreviewPaths.
 */
#include "tools/zelta-export/preview_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "host/core/utf8_path.h"
#include "host/files/file_identity.h"
#include "tools/zelta-export/written_files.h"

namespace zelta::cli {
namespace {

constexpr std::string_view kMovieExtension = ".zmv";

bool EndsWithMovieExtension(const std::string& name) {
  // A name that is nothing but ".zmv" counts as having no extension, so its preview is ".zmv.png"
  // and not ".png".
  if (name.size() <= kMovieExtension.size()) return false;
  return std::equal(kMovieExtension.begin(), kMovieExtension.end(), name.end() - kMovieExtension.size(),
                    [](char wanted, char c) { return wanted == std::tolower(static_cast<unsigned char>(c)); });
}

std::string InFolder(const std::string& folder, const std::string& name) {
  const bool separated = folder.ends_with('/') || folder.ends_with('\\');
  return folder + (separated ? "" : "/") + name;
}

}  // namespace

bool IsPreviewFolder(const std::string& previewPath) {
  std::error_code error;
  return std::filesystem::is_directory(host::PathFromUtf8(previewPath), error);
}

std::string PreviewFileName(const std::string& moviePath) {
  // Both separators are honoured on every platform: "out\a.ZMV" gives "a.png".
  const std::size_t separator = moviePath.find_last_of("/\\");
  std::string name = separator == std::string::npos ? moviePath : moviePath.substr(separator + 1);
  if (EndsWithMovieExtension(name)) name.resize(name.size() - kMovieExtension.size());
  return name + ".png";
}

std::vector<std::string> PreviewPaths(const std::string& previewPath, bool folder,
                                      const std::vector<std::string>& movies) {
  std::vector<std::string> paths;
  for (const std::string& movie : movies) {
    paths.push_back(folder ? InFolder(previewPath, PreviewFileName(movie)) : previewPath);
  }
  return paths;
}

std::optional<std::string> PreviewThatIsTheDocument(const std::string& inputPath,
                                                    const std::string& outputPath,
                                                    const std::string& previewPath, bool folder,
                                                    std::int32_t layerCount) {
  std::vector<std::string> movies{outputPath};
  // Only a folder needs the layer files, since without one each movie maps to previewPath and a
  // single entry covers it. For "a.zmv" with two layers the list is a.zmv, a_lyr1.zmv and
  // a_lyr2.zmv, giving a.png, a_lyr1.png and a_lyr2.png.
  if (folder) {
    const std::string prefix = LayerFilePrefix(outputPath);
    for (std::int32_t number = 1; number <= layerCount; ++number) {
      movies.push_back(prefix + "_lyr" + std::to_string(number) + ".zmv");
    }
  }
  const std::filesystem::path document = host::PathFromUtf8(inputPath);
  for (const std::string& png : PreviewPaths(previewPath, folder, movies)) {
    if (host::AreSameFile(host::PathFromUtf8(png), document)) return png;
  }
  return std::nullopt;
}

}  // namespace zelta::cli
