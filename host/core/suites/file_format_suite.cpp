// File formats: the host keeps its own copy of what the plug-in registers.
#include <utility>

#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/length_prefixed_text.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Registers a plug-in's file format with the session and gives back a handle to it. AddFileFormat
// is the entry the plug-in calls: it clears the result, passes EnterHostCall and runs AddFormat
// inside GuardedCall. AddFormat checks the input in full before it adds anything, so a refused
// registration leaves no entry behind.
constexpr const char* kSuite = platform::kFileFormatSuiteName;

// The null test comes first, because the second test reads the first character.
bool IsNonEmpty(const char* text) { return text != nullptr && text[0] != '\0'; }

HostError AddFormat(platform::PluginRef plugin, const char* name,
                    const platform::FileFormatRegistration* data, std::int32_t options,
                    platform::FileFormatHandle* format) {
  HostSession& session = HostSession::Instance();
  if (format == nullptr || data == nullptr) return platform::kBadParameterError;
  // The format is stored with its plug-in reference, so a reference the session does not know is
  // refused.
  if (session.Plugins().Find(plugin) == nullptr) return platform::kBadParameterError;
  if (!IsNonEmpty(name) || !IsNonEmpty(data->extension)) return platform::kBadParameterError;
  // The title is length-prefixed, unlike the name and the extension, which are tested as C
  // strings. Decoding can fail, and then the format is not added.
  auto title = DecodeLengthPrefixed(data->title);
  if (!title) return platform::kBadParameterError;

  *format = session.FileFormats().Add(platform::FileFormatObject{
      plugin, name, data->fileType, std::move(*title), data->titleOrder, data->extension, options});
  return platform::kNoError;
}

HostError ZELTA_CALL AddFileFormat(platform::PluginRef plugin, const char* name,
                                   const platform::FileFormatRegistration* data,
                                   std::int32_t options,
                                   platform::FileFormatHandle* format) noexcept {
  // Cleared before anything can fail, so a refusal, a bad parameter or an exception leaves the
  // caller with null. A null format pointer is passed over here and refused in AddFormat.
  if (format != nullptr) *format = nullptr;
  if (HostError e = EnterHostCall(kSuite, "AddFileFormat")) return e;
  return GuardedCall([&] { return AddFormat(plugin, name, data, options, format); });
}

constexpr platform::FileFormatSuite kTable{AddFileFormat};

}  // namespace

const platform::FileFormatSuite& FileFormatSuiteTable() { return kTable; }

}  // namespace zelta::host
