#pragma once
// Why the host would not, or could not, take a library as a plug-in.
#include <stdexcept>
#include <string>

namespace zelta::host {

enum class LoadFailure {
  kFileMissing,          // no file at the path
  kNoResources,          // the library carries no readable resources
  kNoPropertyList,       // no plug-in property list among them
  kPropertyListRefused,  // malformed, wrong kind, wrong interface version, no entry name
  kLibraryNotLoadable,   // the system loader refused the library
  kEntryPointMissing,    // the library does not export the entry the property list names
};

class PluginLoadError : public std::runtime_error {
 public:
  PluginLoadError(LoadFailure failure, const std::string& message)
      : std::runtime_error(message), failure_(failure) {}
  LoadFailure Failure() const { return failure_; }

 private:
  LoadFailure failure_;
};

}  // namespace zelta::host
