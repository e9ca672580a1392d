/*
 * Sets up libjpeg error handling in which a fatal error leaves the library by longjmp and the
 * other handlers do nothing.
 */
#include "plugin/writer/jpeg_error_manager.h"

namespace zelta {
namespace {

[[noreturn]] void FatalError(j_common_ptr codec) {
  std::longjmp(reinterpret_cast<SilentJpegErrors*>(codec->err)->fatal, 1);
}

void EmitNothing(j_common_ptr, int) {}
void OutputNothing(j_common_ptr) {}
void FormatNothing(j_common_ptr, char*) {}
void ResetNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InitSilentJpegErrors(SilentJpegErrors& errors) {
  errors.manager = jpeg_error_mgr{};
  errors.manager.error_exit = FatalError;
  errors.manager.emit_message = EmitNothing;
  errors.manager.output_message = OutputNothing;
  errors.manager.format_message = FormatNothing;
  errors.manager.reset_error_mgr = ResetNothing;
  // No message texts are needed, because the handler that would look them up is empty.
  errors.manager.jpeg_message_table = nullptr;
  errors.manager.last_jpeg_message = 0;
  return &errors.manager;
}

}  // namespace zelta
