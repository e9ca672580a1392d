// Exports the entry point but carries no resources, so no property list.
#include "platform/plugin_entry.h"

#if defined(_WIN32)
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" FAKE_EXPORT platform::HostError ZELTA_CALL PluginMain(const char*, const char*,
                                                                 void*) noexcept {
  return 0;
}
