#pragma once
// While one lives, SIGINT, SIGTERM and SIGHUP only note that they came, so that the run can
// stop its child and remove its temporary files first; Raise() then ends the program the
// way the signal would have. POSIX only; one at a time.
#ifndef _WIN32
#include <csignal>

namespace zelta::cli {

class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // The signal that came, 0 when none did.
  static int Caught();
  // Restores the earlier handlers and delivers the signal that came, if one did.
  void Raise();

 private:
  void Restore();
  struct sigaction old_[3];
  bool restored_ = false;
};

}  // namespace zelta::cli
#endif
