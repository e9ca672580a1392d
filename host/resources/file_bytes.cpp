/*
 * Opens the file positioned at its end so that the position gives the size, then rewinds and reads
 * it all into a buffer of that size.
 */
#include "host/resources/file_bytes.h"

#include <fstream>

#include "host/resources/resource_error.h"

namespace zelta::host {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  if (!stream) throw ResourceError("cannot open " + path.string());
  const std::streamoff size = stream.tellg();
  if (size < 0) throw ResourceError("cannot read " + path.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  stream.seekg(0);
  // An empty file skips the read and gives an empty vector.
  if (!bytes.empty() && !stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw ResourceError("cannot read " + path.string());
  }
  return bytes;
}

}  // namespace zelta::host
