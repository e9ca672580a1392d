/*
 * Routes each host call first by caller, then by selector, to the handler that does the work.
 * Access calls are answered before any host services are acquired. Other calls run between
 * AcquireHostServices and ReleaseHostServices, with exceptions from the handlers turned into error
 * codes, so a failure can be reported while the services are still held. Callers and selectors
 * that match nothing are answered with kNoError.
 */
#include "plugin/shell/dispatch.h"

#include <exception>
#include <new>

#include "platform/error_codes.h"
#include "plugin/shell/handlers.h"
#include "plugin/shell/host_services.h"
#include "plugin/shell/lifecycle.h"
#include "plugin/shell/plugin_globals.h"

namespace zelta {
namespace {

using platform::HostError;

HostError DispatchInterface(const platform::BasicSuite& basic, const char* selector,
                            platform::MessageHeader& message) {
  if (basic.IsEqual(selector, platform::kSelectorStartup)) return Startup(message);
  if (basic.IsEqual(selector, platform::kSelectorAbout)) {
    // The closing item's id is dropped here, because returned as a result it would be taken for an
    // error code.
    ShowAboutBox(message);
    return platform::kNoError;
  }
  if (basic.IsEqual(selector, platform::kSelectorShutdown)) return Shutdown(message);
  return platform::kNoError;
}

HostError DispatchFileFormat(const platform::BasicSuite& basic, const char* selector,
                             platform::MessageHeader& message) {
  if (basic.IsEqual(selector, platform::kSelectorGetParameters)) return platform::kNoError;
  if (basic.IsEqual(selector, platform::kSelectorGo)) {
    // The cast relies on the caller string: only a file format call carries this larger message
    // behind the common header.
    return ExportGo(reinterpret_cast<platform::FileFormatMessage&>(message));
  }
  if (basic.IsEqual(selector, platform::kSelectorCheck)) return 1;
  return platform::kNoError;
}

HostError DispatchMenu(const platform::BasicSuite& basic, const char* selector,
                       platform::MessageHeader& message) {
  if (basic.IsEqual(selector, platform::kSelectorGo)) {
    const auto& menuMessage = reinterpret_cast<const platform::MenuMessage&>(message);
    const PluginGlobals* globals = Globals();
    // The globals may be absent, and a menu item other than About falls through to kNoError.
    if (globals != nullptr && menuMessage.menuItem == globals->aboutMenuItem) {
      return AboutMenuAction(message);
    }
  }
  return platform::kNoError;
}

HostError Dispatch(const platform::BasicSuite& basic, const char* caller, const char* selector,
                   platform::MessageHeader& message) {
  if (basic.IsEqual(caller, platform::kCallerInterface)) {
    return DispatchInterface(basic, selector, message);
  }
  if (basic.IsEqual(caller, platform::kCallerFileFormat)) {
    return DispatchFileFormat(basic, selector, message);
  }
  if (basic.IsEqual(caller, platform::kCallerMenu)) return DispatchMenu(basic, selector, message);
  return platform::kNoError;
}

// Nothing may unwind into the host.
HostError DispatchGuarded(const platform::BasicSuite& basic, const char* caller,
                          const char* selector, platform::MessageHeader& message) noexcept {
  // Catching here, inside HandlePluginCall, lets a throwing handler still reach the error report
  // and the release of the services.
  try {
    return Dispatch(basic, caller, selector, message);
  } catch (const std::bad_alloc&) {
    return platform::kOutOfMemoryError;
  } catch (...) {
    return platform::kBadParameterError;
  }
}

}  // namespace

HostError HandlePluginCall(const char* caller, const char* selector,
                           platform::MessageHeader& message) {
  const platform::BasicSuite& basic = *message.basic;

  if (basic.IsEqual(caller, platform::kCallerAccess)) {
    if (basic.IsEqual(selector, platform::kSelectorUnload)) {
      Unload(message);
    } else if (basic.IsEqual(selector, platform::kSelectorReload)) {
      Reload(message);
    }
    return platform::kNoError;
  }

  HostError result = AcquireHostServices(basic);
  if (result == platform::kNoError) result = DispatchGuarded(basic, caller, selector, message);
  // A missing suite is returned to the host without a dialog. Cancellation also reaches
  // ReportError, which drops it silently.
  if (result != platform::kNoError && result != platform::kSuiteNotFoundError) {
    ReportError(message, result);
  }
  // Release has to follow ReportError, whose dialog and string calls use the acquired suites. It
  // also runs when acquiring failed.
  ReleaseHostServices(basic);
  return result;
}

}  // namespace zelta
