/*
 * Resolves symbolic links to the path at their end, and answers either that path or a message. On
 * Windows the system resolves the whole chain at once through an open handle; elsewhere a loop
 * reads one link at a time.
 */
#include "host/files/link_target.h"

#include <system_error>

#include "host/files/path_text.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace zelta::host {

#ifdef _WIN32

std::variant<std::filesystem::path, std::string> FollowLinks(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;  // a dangling link is replaced like a file
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length = 0;
  // When the buffer is too small the call answers the size it needs, and the second round has room
  // for it. On success the length leaves out the terminator, so it is below the buffer size.
  for (int attempt = 0; attempt < 2; ++attempt) {
    length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length < name.size()) break;
    name.resize(length + 1);
  }
  // Read before CloseHandle, which may set another error.
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (length == 0 || length >= name.size()) {
    return "cannot find where the link " + PathText(path) + " leads: " +
           std::system_category().message(static_cast<int>(error));
  }
  return std::filesystem::path(std::wstring(name.data(), length));
}

#else

namespace {

// As many as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

}  // namespace

std::variant<std::filesystem::path, std::string> FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  // 41 looks: after 40 links there is still one to see what the last names. Links that form a ring
  // run out here.
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
    // Tested before error, which may be set for a missing file as well; a dangling link ends here
    // with the name to create.
    if (status.type() == std::filesystem::file_type::not_found) return current;
    if (error) return "cannot look at " + PathText(current) + ": " + error.message();
    if (status.type() != std::filesystem::file_type::symlink) return current;
    const std::filesystem::path content = std::filesystem::read_symlink(current, error);
    if (error) return "cannot read the link " + PathText(current) + ": " + error.message();
    // A link /a/doc that holds ../b/doc goes on as /a/../b/doc.
    current = content.is_absolute() ? content : current.parent_path() / content;
  }
  return "too many symbolic links from " + PathText(path);
}

#endif

}  // namespace zelta::host
