/*
 * Creates the globals block and registers the plug-in with the host, frees the block at the end,
 * and carries its address across an unload in the message's globals field. Startup relies on the
 * suites being acquired already, whereas Shutdown acquires the blocks suite for itself.
 */
#include "plugin/shell/lifecycle.h"

#include "platform/error_codes.h"
#include "plugin/shell/host_services.h"
#include "plugin/shell/plugin_globals.h"
#include "plugin/shell/registration.h"

namespace zelta {

platform::HostError Startup(const platform::MessageHeader& message) {
  const platform::BlocksSuite* blocks = BlocksSuite();
  if (blocks == nullptr) return platform::kBadParameterError;

  void* block = nullptr;
  const platform::HostError allocated =
      blocks->AllocateBlock(sizeof(PluginGlobals), kGlobalsBlockName, &block);
  if (allocated != platform::kNoError) return allocated;
  if (block == nullptr) return platform::kOutOfMemoryError;

  auto* globals = static_cast<PluginGlobals*>(block);
  globals->aboutMenuItem = nullptr;
  globals->basicSuite = message.basic;
  // Must come before the registrations: RegisterAboutMenuItem writes the menu handle into the
  // block it gets from Globals().
  SetGlobals(globals);

  const platform::HostError menu = RegisterAboutMenuItem(message);
  if (menu != platform::kNoError) return menu;
  return RegisterFileFormat(message);
}

platform::HostError Shutdown(platform::MessageHeader& message) {
  const SuiteTableEntry& blocksRow = HostServicesTable()[0];
  // Into a local first: a failed acquisition must not wipe the slot that the outer
  // acquisition still has to release.
  const void* suite = nullptr;
  const platform::HostError acquired =
      message.basic->AcquireSuite(blocksRow.name, blocksRow.version, &suite);
  if (acquired == platform::kNoError) {
    *blocksRow.slot = suite;
    const platform::BlocksSuite* blocks = BlocksSuite();
    if (blocks != nullptr && Globals() != nullptr) blocks->FreeBlock(Globals());
    SetGlobals(nullptr);
    // Matches the acquisition above. The slot stays filled, so the outer release can still give
    // back its own hold.
    message.basic->ReleaseSuite(blocksRow.name, blocksRow.version);
  }
  message.globals = nullptr;
  return acquired;
}

void Unload(platform::MessageHeader& message) { message.globals = Globals(); }

void Reload(const platform::MessageHeader& message) {
  SetGlobals(static_cast<PluginGlobals*>(message.globals));
  // A count of 0 makes the next AcquireHostServices walk the table again.
  ResetSuiteNesting();
}

}  // namespace zelta
