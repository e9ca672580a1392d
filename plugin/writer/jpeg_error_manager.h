#pragma once
// libjpeg error manager that says nothing: warnings and messages are dropped, and a fatal
// error jumps back to the setjmp of the compressing function instead of returning into the
// library, which must not be resumed after it.
#include <csetjmp>

#include "plugin/writer/jpeg_library.h"

namespace zelta {

struct SilentJpegErrors {
  jpeg_error_mgr manager;  // first: libjpeg hands its address back to the handlers
  std::jmp_buf fatal;
};

// Fills in the handlers, with no message table; the result goes into the compressor's err.
// The caller must setjmp(errors.fatal) before any libjpeg call that can fail.
jpeg_error_mgr* InitSilentJpegErrors(SilentJpegErrors& errors);

}  // namespace zelta
