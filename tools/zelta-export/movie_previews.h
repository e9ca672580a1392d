#pragma once
// zelta-export --preview: each movie written is drawn into its PNG by zmv-preview's own
// library, over the movie's background colour.
// That library draws with Cairo, which the Windows build goes without: there the option
// is refused before anything happens.
#include <string>
#include <vector>

#include "tools/zelta-export/host_output.h"

namespace zelta::cli {

bool PreviewsBuiltIn();

// Draws movies[i] into pngs[i] at scale pixels per point. Each PNG is written whole or not at all; "wrote PNG" for
// each on the standard output, the drawing's notes and any failure on the error output.
// False when a PNG was not written (the others are still tried).
bool WritePreviews(const std::vector<std::string>& movies, const std::vector<std::string>& pngs, double scale,
                   HostOutput& output);

}  // namespace zelta::cli
