#pragma once
// Host suite functions are C functions: nothing may unwind out of them into the plug-in.
#include <exception>
#include <new>

#include "platform/error_codes.h"

namespace zelta::host {

template <typename Body>
platform::HostError GuardedCall(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemoryError;
  } catch (...) {
    return platform::kCantHappenError;
  }
}

}  // namespace zelta::host
