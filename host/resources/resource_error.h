// The one error of the resource readers: malformed or unreadable resource data. Its message
// names what was being read and where it went wrong.
#pragma once

#include <stdexcept>

namespace zelta::host {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zelta::host
