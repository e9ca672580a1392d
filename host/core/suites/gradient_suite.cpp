// AI Gradient Suite over the open document's gradients.
#include "host/core/host_session.h"
#include "host/core/suite_tables.h"
#include "host/core/suites/document_call.h"
#include "host/document/host_records.h"

namespace zelta::host {
namespace {

using platform::HostError;

// Lets a plug-in read a gradient of the open document: its type, the number of its stops and then
// the stops one by one. The operations share no state between calls; each finds the gradient again
// from its handle, so a handle the document no longer finds is refused. Nothing here changes the
// document.
constexpr const char* kSuite = platform::kGradientSuiteName;

HostError ZELTA_CALL GetGradientType(platform::GradientHandle gradient, std::int16_t* type) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetGradientType")) return e;
  if (type == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetGradientType", [&](Document& document) {
    const Gradient* found = document.FindGradient(gradient);
    // The caller's variable is written after this test, so an unknown handle leaves it untouched.
    if (found == nullptr) return platform::kBadParameterError;
    *type = found->type;
    return platform::kNoError;
  });
}

// The count is the bound for GetNthGradientStop: with a count of 3, indices 0, 1 and 2 are
// answered and 3 is refused.
HostError ZELTA_CALL GetGradientStopCount(platform::GradientHandle gradient,
                                          std::int16_t* count) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetGradientStopCount")) return e;
  if (count == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetGradientStopCount", [&](Document& document) {
    const Gradient* found = document.FindGradient(gradient);
    if (found == nullptr) return platform::kBadParameterError;
    *count = static_cast<std::int16_t>(found->stops.size());
    return platform::kNoError;
  });
}

HostError ZELTA_CALL GetNthGradientStop(platform::GradientHandle gradient, std::int16_t index,
                                        platform::GradientStop* stop) noexcept {
  if (HostError e = EnterHostCall(kSuite, "GetNthGradientStop")) return e;
  if (stop == nullptr) return platform::kBadParameterError;
  return WithDocument(kSuite, "GetNthGradientStop", [&](Document& document) {
    const Gradient* found = document.FindGradient(gradient);
    // The order matters: found must be known not to be null before its stops are read, and the
    // index is known not to be negative before it is cast to an unsigned type. A gradient without
    // stops refuses index 0 as well, since 0 >= 0.
    if (found == nullptr || index < 0 || static_cast<std::size_t>(index) >= found->stops.size())
      return platform::kBadParameterError;
    *stop = ToHostStop(document, found->stops[static_cast<std::size_t>(index)]);
    return platform::kNoError;
  });
}

constexpr platform::GradientSuite kTable{GetGradientType, GetGradientStopCount,
                                         GetNthGradientStop};

}  // namespace

const platform::GradientSuite& GradientSuiteTable() { return kTable; }

}  // namespace zelta::host
