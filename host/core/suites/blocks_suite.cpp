// Named blocks of memory, tracked so that double frees and leaks show.
#include "host/core/guarded_call.h"
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "platform/error_codes.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Passes a plug-in's requests for memory to the block tracker held by the session, which both
// allocates and frees, so a block taken here has to come back through FreeBlock.
constexpr const char* kSuite = platform::kBlocksSuiteName;

HostError ZELTA_CALL AllocateBlock(std::uint32_t size, const char* debugName,
                                   void** block) noexcept {
  if (HostError e = EnterHostCall(kSuite, "AllocateBlock")) {
    // The tracker is not reached when the call is refused, so the pointer is cleared here;
    // otherwise the caller could later use or free a stale address.
    if (block != nullptr) *block = nullptr;
    return e;
  }
  return GuardedCall(
      [&] { return HostSession::Instance().Blocks().Allocate(size, debugName, block); });
}

HostError ZELTA_CALL FreeBlock(void* block) noexcept {
  if (HostError e = EnterHostCall(kSuite, "FreeBlock")) return e;
  return GuardedCall([&] { return HostSession::Instance().Blocks().Free(block); });
}

constexpr platform::BlocksSuite kTable{AllocateBlock, FreeBlock};

}  // namespace

const platform::BlocksSuite& BlocksSuiteTable() { return kTable; }

}  // namespace zelta::host
