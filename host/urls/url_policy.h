#pragma once
// Which URLs the host hands to a browser at all. The plug-in builds its URLs in 300-byte
// buffers; a URL that fills such a buffer (no NUL within its 300 bytes) may have been cut
// and is refused, and so is anything a browser program could take for an option.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelta::host {

inline constexpr std::size_t kUrlBufferSize = 300;

// The URL when it may be opened, else none with the reason in *why. Reads at most
// kUrlBufferSize bytes of url.
std::optional<std::string_view> AcceptableUrl(const char* url, std::string* why);

}  // namespace zelta::host
