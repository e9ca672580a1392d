/*
 * Keeps the last progress shown and decides when a poll counts as a cancel request. Closing only
 * clears the showing flag, so the last text and values stay readable until Reset.
 */
#include "host/core/user_interaction.h"

namespace zelta::host {

void UserInteraction::Report(const ProgressEvent& event) {
  switch (event.kind) {
    case ProgressEvent::Kind::kValue:
      current_ = event.current;
      maximum_ = event.maximum;
      showing_ = true;
      break;
    case ProgressEvent::Kind::kText:
      text_ = event.text;
      showing_ = true;
      break;
    case ProgressEvent::Kind::kClose:
      showing_ = false;
      break;
  }
  // Runs after the state is updated, so a sink that asks this object sees the new values.
  if (sink_) sink_(event);
}

bool UserInteraction::PollCancel() {
  ++polls_;
  // After CancelFromPoll(3), polls 1 and 2 answer false, poll 3 and later ones true. Without the
  // test for 0, an unset hook would cancel at once.
  return cancelFrom_ != 0 && polls_ >= cancelFrom_;
}

void UserInteraction::CancelFromPoll(std::uint64_t n) {
  polls_ = 0;
  cancelFrom_ = n;
}

void UserInteraction::Reset() {
  text_.clear();
  current_ = 0;
  maximum_ = 0;
  showing_ = false;
  polls_ = 0;
  cancelFrom_ = 0;
}

}  // namespace zelta::host
