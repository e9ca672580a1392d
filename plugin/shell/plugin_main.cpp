// The library's one exported function.
#include "platform/error_codes.h"
#include "platform/plugin_entry.h"
#include "platform/plugin_message.h"
#include "plugin/shell/dispatch.h"

#if defined(_WIN32)
#define ZELTA_EXPORT __declspec(dllexport)
#else
#define ZELTA_EXPORT __attribute__((visibility("default")))
#endif

// The message must begin with a MessageHeader, since the untyped pointer is read as one. Being
// noexcept, the function ends the process on an escaping exception instead of letting it unwind
// into the host.
extern "C" ZELTA_EXPORT platform::HostError ZELTA_CALL PluginMain(const char* caller,
                                                                  const char* selector,
                                                                  void* message) noexcept {
  auto* header = static_cast<platform::MessageHeader*>(message);
  // Checked before the dispatch, which takes the header by reference.
  if (caller == nullptr || selector == nullptr || header == nullptr || header->basic == nullptr) {
    return platform::kBadParameterError;
  }
  return zelta::HandlePluginCall(caller, selector, *header);
}
