#pragma once
// A library loaded into the process (dlopen / LoadLibraryW), closed when the object goes.
#include <filesystem>
#include <string>

namespace zelta::host {

// The type the system hands symbols out as; cast to the real function type at the caller.
using GenericFunction = void (*)();

class DynamicLibrary {
 public:
  // The file at path, relative to the working folder, never one found on a search path.
  // Throws PluginLoadError (kLibraryNotLoadable) with the system's reason.
  static DynamicLibrary Open(const std::filesystem::path& path);

  DynamicLibrary() = default;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  ~DynamicLibrary();

  bool IsOpen() const { return handle_ != nullptr; }
  // nullptr when the library exports no such function.
  GenericFunction FindFunction(const std::string& name) const;
  void Close();

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}

  void* handle_ = nullptr;
};

}  // namespace zelta::host
