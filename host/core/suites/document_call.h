#pragma once
// The body of a document operation: it runs with the open document and answers what the
// body answers, kCantHappenError (logged) when no document is open, and never lets an
// exception out into the plug-in.
#include <string>

#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/document/document.h"
#include "platform/error_codes.h"

namespace zelta::host {

template <typename Body>
platform::HostError WithDocument(const char* suite, const char* operation, Body&& body) noexcept {
  return GuardedCall([&]() -> platform::HostError {
    Document* document = HostSession::Instance().CurrentDocument();
    if (document == nullptr) {
      HostSession::Instance().Log(std::string(suite) + ": " + operation +
                                  " was called while no document is open");
      return platform::kCantHappenError;
    }
    return body(*document);
  });
}

}  // namespace zelta::host
