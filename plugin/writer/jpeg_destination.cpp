/*
 * Gathers libjpeg's output in a fixed buffer and passes it on to a TagStream. libjpeg calls the
 * start and end callbacks once for each datastream, so separate tables and the image after them
 * each begin with an empty buffer, and calls the empty callback whenever that buffer fills up. The
 * callbacks find their shared state through the compressor's dest pointer.
 */
#include "plugin/writer/jpeg_destination.h"

namespace zelta {
namespace {

JpegDestination& DestinationOf(j_compress_ptr compressor) {
  return *reinterpret_cast<JpegDestination*>(compressor->dest);
}

void StartDestination(j_compress_ptr compressor) {
  JpegDestination& destination = DestinationOf(compressor);
  destination.manager.next_output_byte = destination.buffer;
  destination.manager.free_in_buffer = kJpegDestinationBytes;
}

boolean EmptyDestination(j_compress_ptr compressor) {
  JpegDestination& destination = DestinationOf(compressor);
  // The whole buffer goes out whatever free_in_buffer says, because libjpeg does not keep that
  // count current when it calls here.
  destination.stream->WriteBytes(destination.buffer,
                                 static_cast<std::int32_t>(kJpegDestinationBytes));
  destination.manager.next_output_byte = destination.buffer;
  destination.manager.free_in_buffer = kJpegDestinationBytes;
  return TRUE;
}

void EndDestination(j_compress_ptr compressor) {
  JpegDestination& destination = DestinationOf(compressor);
  // With 212 bytes still free, 300 are written.
  const std::size_t used = kJpegDestinationBytes - destination.manager.free_in_buffer;
  destination.stream->WriteBytes(destination.buffer, static_cast<std::int32_t>(used));
}

}  // namespace

void AttachJpegDestination(jpeg_compress_struct& compressor, JpegDestination& destination,
                           TagStream& stream) {
  destination.manager.init_destination = StartDestination;
  destination.manager.empty_output_buffer = EmptyDestination;
  destination.manager.term_destination = EndDestination;
  destination.manager.next_output_byte = destination.buffer;
  destination.manager.free_in_buffer = kJpegDestinationBytes;
  destination.stream = &stream;
  compressor.dest = &destination.manager;
}

}  // namespace zelta
