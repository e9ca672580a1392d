// A small plug-in for the host's own tests, standing in for the real one: it carries the real
// property list, acquires every suite of the catalog around each call like the real shell,
// keeps a globals block across unload and reload, and registers the About menu item and the
// export format at start-up. Built a second time with ZELTA_FAKE_STARTUP_FAILURE, a plug-in
// whose start-up answers that code.
#include <cstring>

#include "platform/error_codes.h"
#include "platform/plugin_entry.h"
#include "platform/plugin_message.h"
#include "platform/suite_catalog.h"

#if defined(_WIN32)
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

using platform::HostError;

struct FakeGlobals {
  platform::MenuItemHandle aboutMenuItem;
};

FakeGlobals* globals = nullptr;
const void* suites[platform::kSuiteCount] = {};

const void* Held(const char* name) {
  for (std::size_t i = 0; i < platform::kSuiteCount; ++i) {
    if (std::strcmp(platform::kSuiteCatalog[i].name, name) == 0) return suites[i];
  }
  return nullptr;
}

HostError AcquireAll(const platform::BasicSuite& basic) {
  for (std::size_t i = 0; i < platform::kSuiteCount; ++i) {
    const HostError e = basic.AcquireSuite(platform::kSuiteCatalog[i].name,
                                           platform::kSuiteCatalog[i].version, &suites[i]);
    if (e != platform::kNoError) return e;
  }
  return platform::kNoError;
}

void ReleaseAll(const platform::BasicSuite& basic) {
  for (std::size_t i = 0; i < platform::kSuiteCount; ++i) {
    if (suites[i] == nullptr) continue;
    if (basic.ReleaseSuite(platform::kSuiteCatalog[i].name, platform::kSuiteCatalog[i].version) !=
        platform::kNoError) {
      return;
    }
    suites[i] = nullptr;
  }
}

// Length-prefixed in place, as the host takes menu texts and format titles.
unsigned char* LengthPrefixed(char* buffer) {
  const std::size_t length = std::strlen(buffer);
  std::memmove(buffer + 1, buffer, length);
  buffer[0] = static_cast<char>(length);
  return reinterpret_cast<unsigned char*>(buffer);
}

HostError Startup(const platform::MessageHeader& message) {
  const auto* blocks = static_cast<const platform::BlocksSuite*>(Held(platform::kBlocksSuiteName));
  const auto* menu = static_cast<const platform::MenuSuite*>(Held(platform::kMenuSuiteName));
  const auto* formats =
      static_cast<const platform::FileFormatSuite*>(Held(platform::kFileFormatSuiteName));
  if (blocks == nullptr || menu == nullptr || formats == nullptr) {
    return platform::kBadParameterError;
  }

  void* block = nullptr;
  if (HostError e = blocks->AllocateBlock(sizeof(FakeGlobals), "globals", &block)) return e;
  globals = static_cast<FakeGlobals*>(block);
  globals->aboutMenuItem = nullptr;
#ifdef ZELTA_FAKE_STARTUP_FAILURE
  // The failing variant stops after allocating, like a plug-in whose registration failed.
  return ZELTA_FAKE_STARTUP_FAILURE;
#endif

  char itemText[28];
  std::memcpy(itemText, "About Vectors on the Web...", sizeof(itemText));
  const unsigned char* item = LengthPrefixed(itemText);
  const platform::MenuRegistration menuRecord{platform::kAboutMenuGroup, item};
  if (HostError e =
          menu->AddMenuItem(message.plugin, itemText, &menuRecord, 0, &globals->aboutMenuItem)) {
    return e;
  }

  char titleText[17];
  std::memcpy(titleText, "Zelta Player ZMV", sizeof(titleText));
  const platform::FileFormatRegistration formatRecord{0, LengthPrefixed(titleText), 0, "zmv"};
  platform::FileFormatHandle format = nullptr;
  return formats->AddFileFormat(message.plugin, "File Writer", &formatRecord,
                                platform::kFileFormatOptions, &format);
}

HostError Shutdown(platform::MessageHeader& message) {
  const auto* blocks = static_cast<const platform::BlocksSuite*>(Held(platform::kBlocksSuiteName));
  HostError result = platform::kNoError;
  if (blocks != nullptr && globals != nullptr) result = blocks->FreeBlock(globals);
  globals = nullptr;
  message.globals = nullptr;
  return result;
}

}  // namespace

extern "C" {

FAKE_EXPORT HostError ZELTA_CALL PluginMain(const char* caller, const char* selector,
                                            void* message) noexcept {
  auto& header = *static_cast<platform::MessageHeader*>(message);
  const platform::BasicSuite& basic = *header.basic;

  if (basic.IsEqual(caller, platform::kCallerAccess)) {
    if (basic.IsEqual(selector, platform::kSelectorUnload)) header.globals = globals;
    if (basic.IsEqual(selector, platform::kSelectorReload)) {
      globals = static_cast<FakeGlobals*>(header.globals);
    }
    return platform::kNoError;
  }

  HostError result = AcquireAll(basic);
  if (result == platform::kNoError && basic.IsEqual(caller, platform::kCallerInterface)) {
    if (basic.IsEqual(selector, platform::kSelectorStartup)) result = Startup(header);
    if (basic.IsEqual(selector, platform::kSelectorShutdown)) result = Shutdown(header);
  }
  ReleaseAll(basic);
  return result;
}

// What the tests look at from outside.
FAKE_EXPORT void* ZELTA_CALL FakePluginGlobals() { return globals; }

}  // extern "C"
