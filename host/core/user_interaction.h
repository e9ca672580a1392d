#pragma once
// What the User suite shows and asks: progress goes to a sink (the command-line host prints
// it on stderr), and the user's cancel request comes from a test hook.
#include <cstdint>
#include <functional>
#include <string>

namespace zelta::host {

struct ProgressEvent {
  enum class Kind { kValue, kText, kClose };
  Kind kind;
  std::int32_t current = 0;
  std::int32_t maximum = 0;
  std::string text;
};

using ProgressSink = std::function<void(const ProgressEvent&)>;

class UserInteraction {
 public:
  void SetProgressSink(ProgressSink sink) { sink_ = std::move(sink); }
  void Report(const ProgressEvent& event);

  // The last text and value shown, and whether progress is showing at all.
  const std::string& ProgressText() const { return text_; }
  std::int32_t ProgressCurrent() const { return current_; }
  std::int32_t ProgressMaximum() const { return maximum_; }
  bool ProgressShowing() const { return showing_; }

  // Answers the user's cancel request; counts the polls.
  bool PollCancel();
  std::uint64_t CancelPollCount() const { return polls_; }
  // Test hook: the n-th poll (1-based, from now) and every later one answer true; 0: never.
  void CancelFromPoll(std::uint64_t n);

  // Forgets the shown progress and the cancel hook; the sink stays.
  void Reset();

 private:
  ProgressSink sink_;
  std::string text_;
  std::int32_t current_ = 0;
  std::int32_t maximum_ = 0;
  bool showing_ = false;
  std::uint64_t polls_ = 0;
  std::uint64_t cancelFrom_ = 0;
};

}  // namespace zelta::host
