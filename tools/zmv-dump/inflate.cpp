/*
 * Inflates a zlib stream in a loop, growing the output buffer as data arrives and stopping once it
 * passes the expected size. The counters consumed and produced are the state that ties the passes
 * together: they set zlib's pointers, the error offsets and the final size checks. A wrong size or
 * a broken stream throws, while bytes after the stream are just reported.
 */
#include "tools/zmv-dump/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace zelta::zmv {
namespace {

constexpr std::uint64_t kFirstOutputChunk = 64 * 1024;
// zlib counts available bytes in a uInt, so longer buffers are passed in runs of at most this
// length.
constexpr std::uint64_t kLargestZlibRun = std::numeric_limits<uInt>::max();

// The destructor frees zlib's state on the throwing paths too; started keeps inflateEnd away from
// a stream that inflateInit did not set up.
struct InflateStream {
  z_stream stream{};
  bool started = false;
  ~InflateStream() {
    if (started) inflateEnd(&stream);
  }
};

// zlib leaves msg null for some results, so the number stands in.
std::string ZlibMessage(const z_stream& stream, int result) {
  if (stream.msg != nullptr) return stream.msg;
  return "zlib result " + std::to_string(result);
}

}  // namespace

std::vector<std::uint8_t> InflateExactly(std::span<const std::uint8_t> data,
                                         std::uint64_t dataOffset, std::uint64_t expectedSize,
                                         const char* what, Diagnostics& diagnostics) {
  // One byte beyond the expected size shows that the stream is too long.
  const std::uint64_t outputLimit = expectedSize + 1;
  std::vector<std::uint8_t> output;
  InflateStream inflater;
  if (inflateInit(&inflater.stream) != Z_OK) {
    throw FormatError(DiagnosticKind::InflateFailed, dataOffset,
                      std::string(what) + ": zlib cannot start inflating");
  }
  inflater.started = true;
  z_stream& stream = inflater.stream;
  std::uint64_t consumed = 0;
  std::uint64_t produced = 0;
  // Captures by reference, so each call gives the position reached by then.
  const auto errorOffset = [&] { return dataOffset + consumed; };

  for (;;) {
    // Grows only when the buffer is full. For 100000 expected bytes the sizes are 65536, then
    // 100001; filling that last byte proves the stream too long.
    if (produced == output.size()) {
      if (output.size() >= outputLimit) {
        throw FormatError(DiagnosticKind::InflatedSizeMismatch, errorOffset(),
                          std::string(what) + " inflates to more than the " +
                              std::to_string(expectedSize) + " bytes it should hold");
      }
      const std::uint64_t grown =
          std::min(outputLimit, std::max<std::uint64_t>(output.size() * 2, kFirstOutputChunk));
      output.resize(static_cast<std::size_t>(grown));
    }
    const std::uint64_t inputRun = std::min<std::uint64_t>(data.size() - consumed, kLargestZlibRun);
    const std::uint64_t outputRun = std::min<std::uint64_t>(output.size() - produced, kLargestZlibRun);
    // The pointers are set afresh on each pass because resize may have moved the output.
    stream.next_in = const_cast<Bytef*>(data.data() + consumed);
    stream.avail_in = static_cast<uInt>(inputRun);
    stream.next_out = output.data() + produced;
    stream.avail_out = static_cast<uInt>(outputRun);
    const int result = inflate(&stream, Z_NO_FLUSH);
    consumed += inputRun - stream.avail_in;
    produced += outputRun - stream.avail_out;

    if (result == Z_STREAM_END) break;
    if (result == Z_OK) continue;
    // With no output space left this result is no failure: the next pass grows the buffer or
    // reaches the limit.
    if (result == Z_BUF_ERROR && stream.avail_out == 0) continue;
    // zlib made no progress though it had output space and all input is used up, so the stream is
    // cut short.
    if (result == Z_BUF_ERROR && consumed == data.size()) {
      throw FormatError(DiagnosticKind::InflateFailed, errorOffset(),
                        std::string(what) + ": the zlib stream ends unfinished after " +
                            std::to_string(produced) + " of " + std::to_string(expectedSize) +
                            " bytes");
    }
    throw FormatError(DiagnosticKind::InflateFailed, errorOffset(),
                      std::string(what) + " does not inflate: " + ZlibMessage(stream, result));
  }

  if (produced != expectedSize) {
    throw FormatError(DiagnosticKind::InflatedSizeMismatch, errorOffset(),
                      std::string(what) + " inflates to " + std::to_string(produced) +
                          " bytes; it should hold " + std::to_string(expectedSize));
  }
  if (consumed != data.size()) {
    diagnostics.Add(DiagnosticKind::DataAfterStream, dataOffset + consumed,
                    std::string(what) + ": " + std::to_string(data.size() - consumed) +
                        " bytes follow the end of the zlib stream");
  }
  // Drops the unused tail: for 10 expected bytes the buffer had 11.
  output.resize(static_cast<std::size_t>(produced));
  return output;
}

}  // namespace zelta::zmv
