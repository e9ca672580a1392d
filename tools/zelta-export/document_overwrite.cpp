/*
 * Compares the file identity of the input with that of the movie path and of each numbered layer
 * path built from it, and hands back the first path that matches.
 */
#include "tools/zelta-export/document_overwrite.h"

#include "host/core/utf8_path.h"
#include "host/files/file_identity.h"
#include "tools/zelta-export/written_files.h"

namespace zelta::cli {

std::optional<std::string> OutputThatIsTheDocument(const std::string& inputPath,
                                                   const std::string& outputPath,
                                                   std::int32_t layerCount) {
  const std::optional<host::FileIdentity> document = host::IdentityOf(host::PathFromUtf8(inputPath));
  // Two empty optionals compare equal, so without this return an output that has no identity would
  // pass for the document.
  if (!document) return std::nullopt;
  const auto isDocument = [&](const std::string& path) {
    return host::IdentityOf(host::PathFromUtf8(path)) == document;
  };
  if (isDocument(outputPath)) return outputPath;
  const std::string prefix = LayerFilePrefix(outputPath);
  // Numbers start at 1 and include layerCount: a count of 2 tries _lyr1.zmv and _lyr2.zmv.
  for (std::int32_t number = 1; number <= layerCount; ++number) {
    const std::string layerFile = prefix + "_lyr" + std::to_string(number) + ".zmv";
    if (isDocument(layerFile)) return layerFile;
  }
  return std::nullopt;
}

}  // namespace zelta::cli
