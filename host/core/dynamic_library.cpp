#include "host/core/dynamic_library.h"

#include <utility>

#include "host/core/plugin_load_error.h"
#include "host/core/utf8_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zelta::host {
namespace {

#ifdef _WIN32
std::string SystemReason(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = "error " + std::to_string(code);
  if (length != 0 && text != nullptr) {
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
      message.pop_back();
    }
    reason += ": " + message;
  }
  if (text != nullptr) LocalFree(text);
  return reason;
}
#endif

}  // namespace

DynamicLibrary DynamicLibrary::Open(const std::filesystem::path& given) {
  // Both loaders search their library paths for a name without a directory; the host means
  // the very file it checked.
  const std::filesystem::path path = std::filesystem::absolute(given);
#ifdef _WIN32
  HMODULE module = LoadLibraryW(path.wstring().c_str());
  if (module == nullptr) {
    throw PluginLoadError(
        LoadFailure::kLibraryNotLoadable,
        "cannot load " + PathToUtf8(path) + " (" + SystemReason(GetLastError()) + ")");
  }
  return DynamicLibrary(module);
#else
  // Local: each plug-in keeps its symbols to itself. Now: a missing symbol fails here, not
  // in the middle of a call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    throw PluginLoadError(LoadFailure::kLibraryNotLoadable,
                          "cannot load " + PathToUtf8(path) + " (" +
                              (reason != nullptr ? reason : "unknown reason") + ")");
  }
  return DynamicLibrary(handle);
#endif
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

DynamicLibrary::~DynamicLibrary() { Close(); }

GenericFunction DynamicLibrary::FindFunction(const std::string& name) const {
  if (handle_ == nullptr) return nullptr;
#ifdef _WIN32
  // void (*)() is the type any function pointer may be cast to and back.
  return reinterpret_cast<GenericFunction>(
      GetProcAddress(static_cast<HMODULE>(handle_), name.c_str()));
#else
  return reinterpret_cast<GenericFunction>(dlsym(handle_, name.c_str()));
#endif
}

void DynamicLibrary::Close() {
  if (handle_ == nullptr) return;
#ifdef _WIN32
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  handle_ = nullptr;
}

}  // namespace zelta::host
