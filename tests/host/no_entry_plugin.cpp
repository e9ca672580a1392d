// Carries a valid property list but does not export the entry point it names.
#if defined(_WIN32)
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" FAKE_EXPORT int NotThePluginEntry() { return 0; }
