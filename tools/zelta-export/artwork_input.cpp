/*
 * Tells artwork from JSON by either of two tests, the name's extension or the first bytes; passing
 * one is enough. IsArtworkFile reads the head from disk and gives it to IsArtwork together with
 * the path. A file that cannot be opened raises no error here: its empty head just fails the
 * second test.
 */
#include "tools/zelta-export/artwork_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "host/core/utf8_path.h"

namespace zelta::cli {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool HasArtworkExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: "art.svg/plan" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
  static constexpr std::array<std::string_view, 4> kExtensions{".svg", ".svgz", ".pdf", ".ai"};
  const std::string extension = Lower(fileName.substr(dot));
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

bool HasArtworkHead(std::string_view head) {
  if (head.find("%PDF-") != std::string_view::npos) return true;
  if (head.starts_with("%!PS")) return true;
  if (head.starts_with("\x1f\x8b")) return true;
  // A UTF-8 byte order mark would otherwise count as the first character and hide the '<' behind
  // it.
  if (head.starts_with("\xef\xbb\xbf")) head.remove_prefix(3);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && head[first] == '<';
}

}  // namespace

bool IsArtwork(std::string_view fileName, std::string_view head) {
  return HasArtworkExtension(fileName) || HasArtworkHead(head);
}

bool IsArtworkFile(const std::string& path) {
  std::string head(kArtworkHeadBytes, '\0');
  std::ifstream file(host::PathFromUtf8(path), std::ios::binary);
  if (file) {
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file fills only part of the buffer; the cut drops the zero bytes left after it.
    head.resize(static_cast<std::size_t>(file.gcount()));
  } else {
    head.clear();
  }
  return IsArtwork(path, head);
}

}  // namespace zelta::cli
