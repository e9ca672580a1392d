#pragma once
#include "platform/plugin_message.h"
#include "plugin/resources/maker_web_page.h"

namespace zelta {

// Opens url (the maker's page when null) in the host's browser; when that is not possible
// and a message is given, shows the About box instead.
void OpenWebPage(const platform::MessageHeader* message, const char* url);

}  // namespace zelta
