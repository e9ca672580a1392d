#pragma once
// Reads a whole movie file into a Movie and checks everything a player relies on:
// header, tag framing, every known tag's content, character references, depths, frame
// count and the end tag. It never reads outside the bytes given and bounds its memory
// by ParseOptions::maxBitmapPixels.
#include <cstdint>
#include <span>
#include <vector>

#include "tools/zmv-dump/diagnostics.h"
#include "tools/zmv-dump/movie_model.h"
#include "tools/zmv-dump/parse_options.h"

namespace zelta::zmv {

struct ParseResult {
  Movie movie;
  std::vector<Diagnostic> diagnostics;  // in the order found
  bool HasErrors() const;
  bool HasWarnings() const;
  // The first diagnostic of that kind, or nullptr.
  const Diagnostic* Find(DiagnosticKind kind) const;
};

ParseResult ParseMovie(std::span<const std::uint8_t> bytes, const ParseOptions& options = {});

}  // namespace zelta::zmv
