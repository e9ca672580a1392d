#pragma once
// Message records the host passes to PluginMain, and the caller and selector strings.
#include <cstddef>
#include <cstdint>

#include "platform/host_types.h"

namespace platform {

struct BasicSuite;

inline constexpr std::size_t kTargetPathSize = 300;

// Common head of every message.
struct MessageHeader {
  std::uint32_t reserved;  // the host's own; unused by the plug-in
  PluginRef plugin;
  void* globals;  // where the host keeps the plug-in's globals while it is unloaded
  const BasicSuite* basic;
};

struct MenuMessage {
  MessageHeader header;
  MenuItemHandle menuItem;
};

struct FileFormatMessage {
  MessageHeader header;
  FileFormatHandle fileFormat;
  char targetPath[kTargetPathSize];  // NUL-terminated
  std::uint32_t requestedOperation;
};

#if defined(_WIN32) && defined(__i386__)
static_assert(offsetof(MessageHeader, plugin) == 4);
static_assert(offsetof(MessageHeader, globals) == 8);
static_assert(offsetof(MessageHeader, basic) == 12);
static_assert(offsetof(MenuMessage, menuItem) == 16);
static_assert(offsetof(FileFormatMessage, fileFormat) == 16);
static_assert(offsetof(FileFormatMessage, targetPath) == 20);
static_assert(offsetof(FileFormatMessage, requestedOperation) == 320);
#endif

// Callers
inline constexpr const char* kCallerAccess = "SP Access";
inline constexpr const char* kCallerInterface = "SP Interface";
inline constexpr const char* kCallerFileFormat = "AI File Format";
inline constexpr const char* kCallerMenu = "AI Menu";

// Selectors
inline constexpr const char* kSelectorUnload = "Unload";
inline constexpr const char* kSelectorReload = "Reload";
inline constexpr const char* kSelectorStartup = "Startup";
inline constexpr const char* kSelectorAbout = "About";
inline constexpr const char* kSelectorShutdown = "Shutdown";
inline constexpr const char* kSelectorGetParameters = "AI Get Parameters";
inline constexpr const char* kSelectorGo = "AI Go";
inline constexpr const char* kSelectorCheck = "AI Check";
inline constexpr const char* kSelectorUpdate = "AI Update";

// Requested operations of the file-format "AI Go" message (capability flags).
inline constexpr std::uint32_t kFileFormatWrite = 2;
inline constexpr std::uint32_t kFileFormatExport = 512;
inline constexpr std::int32_t kFileFormatOptions = 514;

}  // namespace platform
