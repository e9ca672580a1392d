#include "host/resources/file_bytes.h"

#include <fstream>
#include <iterator>

#include "host/resources/resource_error.h"

namespace zelta::host {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw ResourceError("cannot open " + path.string());
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                  std::istreambuf_iterator<char>()};
  if (stream.bad()) throw ResourceError("cannot read " + path.string());
  return bytes;
}

}  // namespace zelta::host
