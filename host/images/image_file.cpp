// Reading an image file whole (within its byte limit) and handing it to its decoder.
#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "host/images/image_decoding.h"
#include "host/images/image_limits.h"

namespace zelta::host {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 3> kJpegStart{0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& prefix) {
  // The size is tested first, since std::equal reads N bytes of the input without knowing where it
  // ends.
  return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The reason must not be empty, because an empty error means success to the caller.
DecodedImage Refused(std::string reason) {
  DecodedImage result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes, std::uint64_t documentPixelsLeft) {
  if (bytes.empty()) return Refused("the file is empty");
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes, documentPixelsLeft);
  if (StartsWith(bytes, kJpegStart)) return DecodeJpeg(bytes, documentPixelsLeft);
  return Refused("not a PNG or JPEG image");
}

DecodedImage ReadImageFile(const std::filesystem::path& file, std::uint64_t documentPixelsLeft) {
  // Only plain files: a pipe or a device (a document naming /dev/stdin) could block the read
  // or never end it.
  std::error_code error;
  // status() follows links, so a link to a device is refused like the device. This overload does
  // not throw; a missing file passes the next test and fails on opening.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return Refused("is not a file");
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return Refused("cannot be opened");
  std::vector<std::uint8_t> bytes;
  std::array<char, 65536> buffer;
  // The last read usually comes up short and fails, yet leaves bytes that gcount() still reports.
  // A file of 70000 bytes arrives as 65536 and 4464, and a third read that gets nothing ends the
  // loop.
  while (stream.read(buffer.data(), buffer.size()) || stream.gcount() > 0) {
    const auto count = static_cast<std::size_t>(stream.gcount());
    // Counted while reading, before the bytes are added, so the limit also holds for a file that
    // grows meanwhile.
    if (bytes.size() + count > kMaxImageFileBytes)
      return Refused("the file is larger than " + std::to_string(kMaxImageFileBytes >> 20) + " MiB");
    bytes.insert(bytes.end(), buffer.data(), buffer.data() + count);
  }
  // The loop ends the same way at the end of the file and on an error; bad() tells them apart.
  if (stream.bad()) return Refused("cannot be read");
  return DecodeImage(bytes, documentPixelsLeft);
}

}  // namespace zelta::host
