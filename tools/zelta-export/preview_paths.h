#pragma once
// Where zelta-export --preview PATH puts the PNG of each movie it wrote. PATH that is an
// existing folder takes one PNG per movie, named after the movie: its file name with the
// extension ".zmv" (any case) swapped for ".png", or with ".png" appended when it has none
// ("name_lyr2.zmv" gives "name_lyr2.png"). Any other PATH is the PNG of the one movie.
// All paths UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelta::cli {

bool IsPreviewFolder(const std::string& previewPath);

// The PNG's file name for the movie at moviePath.
std::string PreviewFileName(const std::string& moviePath);

// The PNG for each of movies, in their order: into the folder, or previewPath itself.
std::vector<std::string> PreviewPaths(const std::string& previewPath, bool folder,
                                      const std::vector<std::string>& movies);

// The first PNG an export to outputPath could write that is the file at inputPath: PATH
// itself, or in a folder the PNG of the movie and of every layer file 1..layerCount
// (named as written_files.h says). None when none is.
std::optional<std::string> PreviewThatIsTheDocument(const std::string& inputPath,
                                                    const std::string& outputPath,
                                                    const std::string& previewPath, bool folder,
                                                    std::int32_t layerCount);

}  // namespace zelta::cli
