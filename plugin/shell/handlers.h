#pragma once
// Handlers the dispatch table routes to.
#include "platform/host_types.h"
#include "platform/plugin_message.h"

namespace zelta {

// "SP Interface"/"About": the About box; returns the id of the item that closed it.
std::int32_t ShowAboutBox(const platform::MessageHeader& message);
// The About menu item: the maker's web page, or the About box without a browser.
platform::HostError AboutMenuAction(const platform::MessageHeader& message);
// Shows the error list's message for a failed call's code.
void ReportError(const platform::MessageHeader& message, platform::HostError code);
// "AI File Format"/"AI Go": one export.
platform::HostError ExportGo(platform::FileFormatMessage& message);

}  // namespace zelta
