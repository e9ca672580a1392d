#pragma once
// A libjpeg destination that throws the compressed bytes away, so that the benchmarks that
// call libjpeg directly time the compression alone, as the writer's null output file does.
#include "plugin/writer/jpeg_library.h"

namespace zelta {

struct DiscardingJpegDestination {
  jpeg_destination_mgr manager;
  JOCTET buffer[512];
};

inline void ResetDiscardingDestination(j_compress_ptr compressor) {
  auto* destination = reinterpret_cast<DiscardingJpegDestination*>(compressor->dest);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = sizeof destination->buffer;
}

inline boolean DiscardJpegBuffer(j_compress_ptr compressor) {
  ResetDiscardingDestination(compressor);
  return TRUE;
}

inline void EndDiscarding(j_compress_ptr) {}

// Makes destination the compressor's; it must outlive the compression.
inline void UseDiscardingDestination(jpeg_compress_struct& compressor,
                                     DiscardingJpegDestination& destination) {
  destination.manager.init_destination = ResetDiscardingDestination;
  destination.manager.empty_output_buffer = DiscardJpegBuffer;
  destination.manager.term_destination = EndDiscarding;
  compressor.dest = &destination.manager;
}

}  // namespace zelta
