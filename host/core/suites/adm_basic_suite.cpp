// ADM Basic Suite: strings of the plug-in's string table, by list id plus index.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/dialogs/dialog_manager.h"
#include "host/resources/resource_error.h"
#include "host/resources/string_table.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

constexpr const char* kSuite = platform::kAdmBasicSuiteName;
// The string table has no such string (or it is empty, which Windows reports the same way).
constexpr HostError kNoSuchStringError = platform::FourCharCode('!', 'S', 'T', 'R');
constexpr std::int64_t kLastStringId = 0xFFFF;

// At most limit bytes of text, never ending inside a UTF-8 sequence.
std::size_t FittingLength(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

HostError LoadString(platform::PluginRef plugin, std::int32_t listId, std::int32_t index,
                     char* buffer, std::int32_t size) {
  HostSession& session = HostSession::Instance();
  const platform::PluginObject* found = session.Plugins().Find(plugin);
  if (found == nullptr) return platform::kBadParameterError;
  const std::int64_t stringId = static_cast<std::int64_t>(listId) + index;
  if (stringId < 0 || stringId > kLastStringId) return platform::kBadParameterError;

  std::optional<std::string> text;
  try {
    const ResourceSource& resources =
        DialogManager::Instance().Resources().ResourcesOf(found->filePath);
    text =
        LoadResourceString(resources, static_cast<std::uint16_t>(stringId), kHostResourceLanguage);
  } catch (const ResourceError& error) {
    session.Log(std::string(kSuite) + ": GetIndexString: " + error.what());
    return kNoSuchStringError;
  }
  if (!text) return kNoSuchStringError;
  const std::size_t length = FittingLength(*text, static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text->data(), length);
  buffer[length] = '\0';
  return platform::kNoError;
}

// Copies at most size - 1 characters and a NUL; a missing string leaves the buffer empty.
HostError ZELTA_CALL GetIndexString(platform::PluginRef plugin, std::int32_t listId,
                                    std::int32_t index, char* buffer, std::int32_t size) noexcept {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (HostError e = EnterHostCall(kSuite, "GetIndexString")) return e;
  if (buffer == nullptr || size <= 0) return platform::kBadParameterError;
  return GuardedCall([&] { return LoadString(plugin, listId, index, buffer, size); });
}

constexpr platform::AdmBasicSuite kTable{GetIndexString};

}  // namespace

const platform::AdmBasicSuite& AdmBasicSuiteTable() { return kTable; }

}  // namespace zelta::host
